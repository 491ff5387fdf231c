#pragma once

#include "../printer.h"

#include <QString>

#include <memory>

namespace platform::testing {

// The PDF printer alone, writing into `folder`, installed as the program's
// printers for the life of the object.
class PdfPrinterOnly final : public PrinterService {
public:
    explicit PdfPrinterOnly(const QString& folder)
        : m_pdf(MakePdfPrinter(folder)), m_previous(SetPrinterService(this)) {}
    ~PdfPrinterOnly() override { SetPrinterService(m_previous); }
    PdfPrinterOnly(const PdfPrinterOnly&) = delete;
    PdfPrinterOnly& operator=(const PdfPrinterOnly&) = delete;

    int Count() const override { return 1; }
    QString DeviceName(int) const override { return m_pdf->DeviceName(); }
    Printer* Current() override { return m_pdf.get(); }
    void SetCurrent(int) override {}

private:
    std::unique_ptr<Printer> m_pdf;
    PrinterService* m_previous;
};

} // namespace platform::testing
