#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// A box shown with exec() cannot be reached from the test's own line; this
// hands the next modal dialog, once shown, to `inspect` on the event loop and
// then ends it with `result` (QDialog::Rejected closes it as Cancel would).
inline void InspectNextModal(std::function<void(QDialog&)> inspect,
                             int result = QDialog::Rejected) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect, result] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inspect(*box);
        box->done(result);
    });
    poll->start();
}
