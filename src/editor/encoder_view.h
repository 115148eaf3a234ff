#pragma once

#include <QTimer>
#include <QWidget>

class CRateQualityPanel;
class CTestEncodePanel;
class IEncoderViewHost;
class IUserPrompts;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

// The "编码预览" window: what the profile in the pages makes the encoders do. The whole
// FFmpeg command for a chosen container, ready to copy, and every warning of the strict
// check and of the FFmpeg and HandBrake mappings, each leading to its control, and a test
// encode that sets what FFmpeg made beside what the profile asks. Owned by
// the main window and built on first use; it reads the pages and never writes them.
class CEncoderView : public QWidget {
    Q_OBJECT

public:
    // The object names tests and accessibility tools address the controls by.
    static constexpr const char* kContainerName = "containerBox";
    static constexpr const char* kCommandName = "ffmpegCommand";
    static constexpr const char* kCopyName = "copyCommand";
    static constexpr const char* kWarningsName = "warningList";
    static constexpr const char* kExportName = "exportHandBrake";
    static constexpr const char* kImportName = "importHandBrake";
    // The command's placeholders, recognisable as such and valid as they stand.
    // The input is the test encode's media file once one is chosen.
    static constexpr const char* kInputPlaceholder = "input.mov";
    static constexpr const char* kOutputStem = "output";
    // Edits coming in faster than this make one update.
    static constexpr int kSettleMilliseconds = 150;
    // How long the copy button says it copied.
    static constexpr int kCopiedMilliseconds = 1500;

    // prompts: the file dialogs of the test encode.
    CEncoderView(IEncoderViewHost& host, IUserPrompts& prompts, QWidget* owner);

    // Updates within a moment; many calls in a row make one update.
    void Schedule();
    // Updates now.
    void UpdateNow();
    // Moves the view beside owner on its screen, on the side with room, so that it does
    // not cover the window it describes.
    void PlaceBeside(const QWidget& owner);

private:
    void CopyCommand();
    void OnWarningActivated(QListWidgetItem* item);

    IEncoderViewHost& m_host;
    QComboBox* m_container = nullptr;
    QPlainTextEdit* m_command = nullptr;
    QPushButton* m_copy = nullptr;
    QListWidget* m_warnings = nullptr;
    CTestEncodePanel* m_testEncode = nullptr;
    CRateQualityPanel* m_rateQuality = nullptr;
    QTimer m_settle;
    QTimer m_copied; // while it runs, the copy button says "已复制"
};
