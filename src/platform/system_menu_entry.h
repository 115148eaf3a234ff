#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <functional>

class QWidget;

// An entry appended to a window's system menu where the platform has one (Windows);
// elsewhere Install does nothing and the window offers the entry its own way.
// Entries of one window each take their own command, a multiple of 16 below 0xF000 (the
// system's own commands); the first of them is set off by a separator.
class CSystemMenuEntry final : public QAbstractNativeEventFilter {
public:
    CSystemMenuEntry(unsigned command, bool separatorBefore)
        : m_command(command), m_separatorBefore(separatorBefore) {}
    ~CSystemMenuEntry() override;
    CSystemMenuEntry(const CSystemMenuEntry&) = delete;
    CSystemMenuEntry& operator=(const CSystemMenuEntry&) = delete;

    void Install(QWidget& window, const QString& text, std::function<void()> action);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned m_command;
    bool m_separatorBefore;
    QWidget* m_window = nullptr;
    std::function<void()> m_action;
};
