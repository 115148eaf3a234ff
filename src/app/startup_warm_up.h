#pragma once

#include <future>
#include <thread>

// Start-up work the first window needs, done on a second thread while the main thread
// connects to the display: fontconfig's configuration before the toolkit starts, then the
// window icon's images, the toolkit's font database and its image format plugins once the
// application exists. Each is filled once per process under a lock, whichever thread
// comes first, so the window shows the same and only the order of the work changes.
//
//   CStartupWarmUp warmUp;              // before the QApplication
//   QApplication application(argc, argv);
//   warmUp.ApplicationReady();
//   ...
//   warmUp.Join();                      // before the QApplication goes
class CStartupWarmUp {
public:
    CStartupWarmUp();
    ~CStartupWarmUp();
    CStartupWarmUp(const CStartupWarmUp&) = delete;
    CStartupWarmUp& operator=(const CStartupWarmUp&) = delete;

    // The QApplication exists: the toolkit's caches may be filled from now on.
    void ApplicationReady();
    // Waits for the thread; without ApplicationReady it stops after fontconfig.
    void Join();

private:
    std::promise<bool> m_application;
    bool m_told = false;
    std::thread m_thread;
};
