#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

// The help viewer: the program opens its help file at the contents, at the
// keyword search, or shows one topic as a popup by its context number. None
// of the calls has a result; a help file that cannot be read is reported by
// the viewer in its own window.
namespace platform {

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void ShowContents(QWidget* owner, const QString& helpFile) = 0;
    // An empty keyword opens the search with its field empty.
    virtual void ShowSearch(QWidget* owner, const QString& helpFile, const QString& keyword) = 0;
    virtual void ShowPopup(QWidget* owner, const QString& helpFile, int32_t contextId) = 0;
};

// Installs the service (not owned); nullptr goes back to the real viewer.
HelpService* SetHelpService(HelpService* service);
HelpService& CurrentHelpService();

class HelpWindow;
class HelpPopup;

// The real viewer: one help window, kept and reused, in front of its owner,
// and at most one popup at a time.
class QtHelpService final : public HelpService {
public:
    QtHelpService() = default;
    ~QtHelpService() override;
    QtHelpService(const QtHelpService&) = delete;
    QtHelpService& operator=(const QtHelpService&) = delete;

    void ShowContents(QWidget* owner, const QString& helpFile) override;
    void ShowSearch(QWidget* owner, const QString& helpFile, const QString& keyword) override;
    void ShowPopup(QWidget* owner, const QString& helpFile, int32_t contextId) override;

    // The windows shown, or nullptr once they are gone.
    HelpWindow* Window() const;
    HelpPopup* Popup() const;

private:
    HelpWindow& WindowFor(QWidget* owner, const QString& helpFile);

    QPointer<HelpWindow> m_window;
    QPointer<HelpPopup> m_popup;
};

} // namespace platform
