#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <functional>

class QWidget;

// An entry appended to a window's system menu where the platform has one (Windows);
// elsewhere Install does nothing and the window offers the entry its own way.
class CSystemMenuEntry final : public QAbstractNativeEventFilter {
public:
    CSystemMenuEntry() = default;
    ~CSystemMenuEntry() override;
    CSystemMenuEntry(const CSystemMenuEntry&) = delete;
    CSystemMenuEntry& operator=(const CSystemMenuEntry&) = delete;

    void Install(QWidget& window, const QString& text, std::function<void()> action);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_window = nullptr;
    std::function<void()> m_action;
};
