#pragma once

#include "encode/encode_failure.h"
#include "encode/encode_progress.h"
#include "encode/encode_report.h"
#include "encode/media_facts.h"
#include "encode/test_encode_request.h"
#include "encode/tool_run.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a test encode ended.
struct TestEncodeOutcome {
    enum class Status {
        Done,        // report holds the rows
        ToolMissing, // tool is not installed; package provides it
        Failed,      // failure holds FFmpeg's or ffprobe's last lines, or what went wrong
        Cancelled,
    };
    Status status = Status::Failed;
    std::string tool;    // "ffmpeg" or "ffprobe"
    std::string package; // the Debian package that provides tool
    EncodeFailure failure;
    EncodeReport report;
    // The output's video bitrate as measured, kbit/s; nothing without video.
    std::optional<double> videoKbps;
    // A TMPDIR that names no folder one can write into, passed over for the system's.
    std::optional<std::string> passedOverTmpdir;
};

// Runs a test encode without blocking: FFmpeg with the profile's command into a private
// temporary folder, ffprobe on the input alongside (a media file only), then ffprobe on
// the output and, beside it, FFmpeg measuring the output against the input (SSIM, PSNR).
// One encode at a time. The output lives until the next Start(), Cancel() or the end of
// this object; nothing is left behind by any of them, and no process outlives it.
class CTemporaryFolder;

class CTestEncode : public QObject {
    Q_OBJECT

public:
    // The Debian package that provides both programs.
    static constexpr const char* kPackage = "ffmpeg";
    // The last lines of FFmpeg's error output a failure gives as its reason.
    static constexpr int kReasonLines = 12;

    explicit CTestEncode(QObject* parent = nullptr);
    ~CTestEncode() override;

    // Starts an encode, ending the one running first without a word about it (its files
    // go, as with Cancel()). Finished() comes later, never from within Start().
    void Start(const TestEncodeRequest& request);
    // Stops the encode at once and removes its files; Finished() comes with Cancelled.
    // Nothing when none is running.
    void Cancel();
    bool IsRunning() const;
    // Removes the finished output now rather than at the next Start(); nothing while an
    // encode runs.
    void DropOutput();

    // The FFmpeg command of the current or last encode, the program's name first.
    const std::vector<std::string>& CommandWords() const { return m_command; }
    // The finished output, while it lives; empty otherwise.
    QString OutputFile() const;
    // Copies the finished output to target (file system bytes) as a profile is saved
    // (file_system::ReplaceFileWithCopy), so target is whole or untouched; stopped() is
    // asked between pieces and ends the copy when it says so. Nothing, or why the output
    // was not kept.
    std::optional<EncodeFailure> KeepOutput(const std::string& target,
                                            const std::function<bool()>& stopped = {}) const;
    // Why the input (file system bytes) cannot be encoded before any program starts:
    // anything but a regular file is refused, so that nothing waits on a FIFO. Nothing
    // when it can.
    static std::optional<EncodeFailure> InputRefusal(const std::string& inputFile);

    // Where the programs are looked for: PATH, unless a test sets a folder.
    void SetToolFolder(const QString& folder) { m_toolFolder = folder; }

signals:
    void Progressed(const EncodeProgress& progress);
    void Finished(const TestEncodeOutcome& outcome);

private:
    // Makes and starts a run of words[0] that reports to onEnded.
    CToolRun* Run(const std::vector<std::string>& words, void (CTestEncode::*onEnded)(bool),
                  bool streamed, bool fedLater = false);
    void OnInputProbed(bool succeeded);
    void OnEncoded(bool succeeded);
    void OnOutputProbed(bool succeeded);
    void OnMeasured(bool succeeded);
    // Starts measuring the output against the input, when asked and the input has video.
    void StartMeasure();
    // The report once the output's probe and the measure are both through.
    void FinishWhenReady();
    // The output is probed once both the encode and the input's probe are through.
    void ProbeOutputWhenReady();
    void Fail(const CToolRun& run);
    // The output's probe failed: FFmpeg's own error lines when it wrote any, else the probe's.
    void FailUnreadable(const CToolRun& probe);
    void Fail(const std::string& tool, EncodeFailure failure);
    void FinishLater(TestEncodeOutcome outcome);
    void Finish(TestEncodeOutcome outcome);
    void StopRuns();
    void CloseInput();
    QString ToolPath(const std::string& tool) const;

    QString m_toolFolder;
    bool m_running = false;
    TestEncodeRequest m_request;
    std::vector<std::string> m_command;
    std::optional<MediaFacts> m_inputFacts;
    // The runs of this encode, children of this object. Each tool takes a moment to start,
    // which would add to every test encode, so all three start at once: the input is
    // probed while it is encoded, and the output's probe waits for the output on stdin.
    CToolRun* m_inputProbe = nullptr;
    CToolRun* m_encode = nullptr;
    CToolRun* m_outputProbe = nullptr;
    // Runs after the encode, beside the output's probe; none when not measured.
    CToolRun* m_measure = nullptr;
    bool m_inputProbed = false;
    std::optional<bool> m_encoded;  // how the encode ended
    std::optional<bool> m_measured; // how the measure ended
    std::optional<MediaFacts> m_outputFacts;
    std::unique_ptr<CTemporaryFolder> m_folder;
    std::optional<std::string> m_passedOverTmpdir;
    // The input, opened and checked once; the tools read this very file through it.
    int m_inputFd = -1;
    std::string m_inputAlias; // the name the tools read it by ("/dev/fd/N")
    QString m_output;
    std::unique_ptr<CEncodeProgressReader> m_progress;
    std::uint64_t m_run = 0; // counts encodes ended or begun, so a late answer is known
};

Q_DECLARE_METATYPE(EncodeProgress)
Q_DECLARE_METATYPE(TestEncodeOutcome)
