/*
 * Appends a command to a window's system menu on Windows and runs an action when that command
 * arrives. Install stores the window and action and registers an application-wide native event
 * filter. Elsewhere the window stays null, so the destructor has nothing to remove.
 */
#include "platform/system_menu_entry.h"

#include <QCoreApplication>
#include <QWidget>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

CSystemMenuEntry::~CSystemMenuEntry() {
    if (m_window != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void CSystemMenuEntry::Install(QWidget& window, const QString& text, std::function<void()> action) {
#ifdef Q_OS_WIN
    // FALSE asks for the window's own modifiable copy of the menu; TRUE would reset it to the
    // default.
    HMENU menu = ::GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
    if (menu == nullptr || text.isEmpty()) {
        return;
    }
    if (m_separatorBefore) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    ::AppendMenuW(menu, MF_STRING, m_command, reinterpret_cast<LPCWSTR>(text.utf16()));
    m_window = &window;
    m_action = std::move(action);
    QCoreApplication::instance()->installNativeEventFilter(this);
#else
    Q_UNUSED(window);
    Q_UNUSED(text);
    Q_UNUSED(action);
#endif
}

bool CSystemMenuEntry::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* result) {
    Q_UNUSED(eventType);
#ifdef Q_OS_WIN
    const auto* msg = static_cast<MSG*>(message);
    // The filter sees other windows' messages too, hence the handle test. Windows uses the low
    // four bits of wParam itself, so 0x0013 must match command 0x0010.
    if (m_window != nullptr && msg->hwnd == reinterpret_cast<HWND>(m_window->winId()) &&
        msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == m_command) {
        m_action();
        *result = 0;
        return true;
    }
#else
    Q_UNUSED(message);
    Q_UNUSED(result);
#endif
    return false;
}
