#pragma once

#include "encode/test_encode_request.h"
#include "profile/profile_settings.h"

#include <QGroupBox>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class CTestEncode;
class IEncoderViewHost;
class IUserPrompts;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
struct EncodeProgress;
struct TestEncodeOutcome;

// The encoder view's "试编码": FFmpeg runs the view's command on the built-in pattern or a
// chosen file, and the output's facts are set beside what the profile asks. The encode
// runs in its own process and never outlives this panel being shown: hiding or
// destroying it stops the encode and removes its files, asking nothing.
class CTestEncodePanel : public QGroupBox {
    Q_OBJECT

public:
    // The object names tests and accessibility tools address the controls by.
    static constexpr const char* kPatternName = "testPattern";
    static constexpr const char* kMediaFileName = "testMediaFile";
    static constexpr const char* kChooseFileName = "chooseTestFile";
    static constexpr const char* kFileLabelName = "testFileName";
    static constexpr const char* kSecondsName = "testSeconds";
    static constexpr const char* kStartName = "startTestEncode";
    static constexpr const char* kCancelName = "cancelTestEncode";
    static constexpr const char* kProgressName = "testEncodeProgress";
    static constexpr const char* kStatusName = "testEncodeStatus";
    static constexpr const char* kStaleName = "testEncodeStale";
    static constexpr const char* kReportName = "testEncodeReport";
    static constexpr const char* kReasonName = "testEncodeReason";
    static constexpr const char* kNotesName = "testEncodeNotes";
    static constexpr const char* kSaveOutputName = "saveTestOutput";

    // The report's columns.
    enum Column { kFactColumn, kAskedColumn, kGotColumn, kMissColumn, kColumnCount };

    // container: the position in ffmpeg_command::kContainers the view shows now.
    CTestEncodePanel(IEncoderViewHost& host, IUserPrompts& prompts,
                     std::function<std::size_t()> container, QWidget* parent);
    ~CTestEncodePanel() override;

    // The profile and container the view shows now. A report made for another one is
    // marked as no longer current (and as current again when they return to it).
    void ProfileNow(const ProfileSettings& profile, std::size_t container);

    // The media file the test encode reads, when one is chosen and selected; empty for
    // the built-in pattern. InputChanged() says when it changes.
    QString InputFile() const;

    // Where FFmpeg and ffprobe are looked for instead of PATH (a test's empty folder).
    void SetToolFolder(const QString& folder);
    bool IsRunning() const;
    // What an encode started now would be asked: the pages' profile, the input, length and
    // container shown; nothing while a media file is to be chosen and none is.
    std::optional<TestEncodeRequest> Request() const;

signals:
    void InputChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void ChooseFile();
    void Start();
    void Cancel();
    void SaveOutput();
    void OnProgressed(const EncodeProgress& progress);
    void OnFinished(const TestEncodeOutcome& outcome);
    void ShowReport(const TestEncodeOutcome& outcome);
    void SetRunning(bool running);
    void UpdateStart();
    void MarkStale(bool stale);

    IEncoderViewHost& m_host;
    IUserPrompts& m_prompts;
    std::function<std::size_t()> m_container;
    // Among the panel's children, as its controls are, so the panel's parts are found
    // alike; deleted first, as a member.
    std::unique_ptr<CTestEncode> m_runner;
    QString m_inputFile;
    QString m_encodeProgressText; // the bar's last words about the encode itself
    // What the report shown was made for; empty while none is shown.
    std::optional<ProfileSettings> m_reportProfile;
    std::size_t m_reportContainer = 0;
    std::optional<ProfileSettings> m_runProfile;
    std::size_t m_runContainer = 0;
    bool m_running = false; // from Start() until Finished()
    QRadioButton* m_pattern = nullptr;
    QRadioButton* m_mediaFile = nullptr;
    QPushButton* m_choose = nullptr;
    QLabel* m_fileName = nullptr;
    QSpinBox* m_seconds = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_notes = nullptr; // what the rows alone do not say (a stretched picture, ...)
    QLabel* m_stale = nullptr;
    QTableWidget* m_report = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    QPushButton* m_saveOutput = nullptr;
};
