/*
 * Runs a series of test encodes at different rates and reports the quality of each, or searches
 * for the value that reaches an SSIM or PSNR target. Run checks the options, loads the request,
 * drives a CRateSweep to its end through the console's event loop, then hands the outcome to
 * Report and, with --set, to WriteFound. The signal pipe lives through all of this, because a
 * caught signal decides the exit status both after the sweep and after the report.
 */
#include "cli/rate_quality_command.h"

#include "cli/cli_words.h"
#include "cli/name_text.h"
#include "cli/signal_pipe.h"
#include "encode/encode_failure_words.h"
#include "encode/rate_sweep.h"
#include "encode/rate_sweep_text.h"
#include "export/ffmpeg_args.h"
#include "fields/field_warning.h"
#include "fields/json_writer.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// Takes the whole text or nothing: "1.5" gives 1.5, while "1.5x", "1.5 " and an empty text give
// nullopt because the read fails or stops before the end. The classic locale keeps the point as
// decimal sign whatever the global locale is.
std::optional<double> ParseNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value) || !in.eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The fraction is clamped before rounding, so 0.426 shows as 43 and 1.2 as 100.
std::string ProgressLine(double fraction, int encode, int encodes) {
    std::ostringstream line;
    line << CRateQualityCommand::kName << ": "
         << cli_words::Text(CliMessage::SweepProgress,
                            {std::to_string(encode), std::to_string(encodes),
                             std::to_string(std::lround(std::clamp(fraction, 0.0, 1.0) * 100.0))});
    return line.str();
}

} // namespace

CRateQualityCommand::CRateQualityCommand(const CCommandLine& line, CliStreams io)
    : CCliCommandBase(line, io), m_console(kName, io) {}

// Returns nullopt when every option is accepted, otherwise the status of the first refusal,
// already printed. Options not given leave range at the values it came with, and target stays
// empty without --ssim or --psnr. A refusal may leave range partly changed, so the caller must not
// use it then.
std::optional<int> CRateQualityCommand::ReadOptions(rate_points::Range& range,
                                                    std::optional<QualityTarget>& target) {
    const std::string command(kName);
    struct Factor {
        std::string_view option;
        double* value;
    };
    for (const Factor& factor :
         {Factor{kLowOption, &range.low}, Factor{kHighOption, &range.high}}) {
        if (const std::optional<std::string> text = m_line.Value(factor.option)) {
            const std::optional<double> value = ParseNumber(*text);
            if (!value || *value < rate_points::Range::kMinFactor ||
                *value > rate_points::Range::kMaxFactor) {
                return UsageError(command + ": " +
                                      cli_words::Text(CliMessage::FactorRange,
                                                      {factor.option, name_text::Quoted(*text)}),
                                  m_io.err);
            }
            *factor.value = *value;
        }
    }
    // Checked after both options are read, so that one given alone is compared with the other's
    // default. Equal ends are refused too.
    if (range.low >= range.high) {
        return UsageError(command + ": " +
                              cli_words::Text(CliMessage::LowBelowHigh, {kLowOption, kHighOption}),
                          m_io.err);
    }
    if (const std::optional<std::string> text = m_line.Value(kPointsOption)) {
        // Read as a double and compared with its floor, so "5.0" counts as whole and "5.5" is
        // refused. The limits are checked before the cast, which keeps the conversion to int in
        // range.
        const std::optional<double> value = ParseNumber(*text);
        if (!value || *value != std::floor(*value) || *value < rate_points::Range::kMinCount ||
            *value > rate_points::Range::kMaxCount) {
            return UsageError(
                command + ": " +
                    cli_words::Text(CliMessage::WholeNumberRange,
                                    {kPointsOption, std::to_string(rate_points::Range::kMinCount),
                                     std::to_string(rate_points::Range::kMaxCount),
                                     name_text::Quoted(*text)}),
                m_io.err);
        }
        range.count = static_cast<int>(*value);
    }
    const std::optional<std::string> ssim = m_line.Value(kSsimOption);
    const std::optional<std::string> psnr = m_line.Value(kPsnrOption);
    if (ssim && psnr) {
        return UsageError(
            command + ": " +
                cli_words::Text(CliMessage::OptionsExclude, {kSsimOption, kPsnrOption}),
            m_io.err);
    }
    if (ssim || psnr) {
        const std::optional<double> decibels = ParseNumber(ssim ? *ssim : *psnr);
        if (!decibels || *decibels <= 0.0) {
            return UsageError(command + ": " +
                                  cli_words::Text(CliMessage::DecibelsAboveZero,
                                                  {ssim ? kSsimOption : kPsnrOption,
                                                   name_text::Quoted(ssim ? *ssim : *psnr)}),
                              m_io.err);
        }
        target = QualityTarget{
            ssim ? QualityTarget::Measure::SsimDb : QualityTarget::Measure::PsnrDb, *decibels};
    }
    // WriteFound needs a found value, and only with a target does Report's kExitOk guarantee one.
    if (m_line.Has(kSetOption) && !target) {
        return UsageError(
            command + ": " +
                cli_words::Text(CliMessage::SetNeedsTarget, {kSetOption, kSsimOption, kPsnrOption}),
            m_io.err);
    }
    if (m_line.Has(kJsonOption) && m_line.Has(kCsvOption)) {
        return UsageError(
            command + ": " + cli_words::Text(CliMessage::OptionsExclude, {kJsonOption, kCsvOption}),
            m_io.err);
    }
    return std::nullopt;
}

// Cheap checks come first: the options are judged before the profile is loaded, and the profile
// before any encode starts.
int CRateQualityCommand::Run() {
    rate_points::Range range;
    std::optional<QualityTarget> target;
    if (const std::optional<int> refused = ReadOptions(range, target)) {
        return *refused;
    }
    TestEncodeRequest request;
    if (const std::optional<int> refused = m_console.ReadRequest(m_line, request)) {
        return *refused;
    }
    if (!rate_points::AxisOf(request.profile)) {
        // The window's words for the same refusal.
        m_io.err << name_text::Printable(m_line.Operands()[0]) << ": "
                 << encode_failure_words::Text(EncodeFailureCode::NoRateToVary) << '\n';
        return kExitFailed;
    }
    m_console.SayExportWarnings(request.profile);

    // Must exist before the sweep, whose processes need an application, and is destroyed after it
    // because locals end in reverse order.
    const CEncodeApplication application;
    // Made before the runner and ended after it, as for test-encode.
    CSignalPipe signalPipe({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
    CRateSweep sweep;
    // The signal only asks the sweep to cancel; RunToEnd still waits for Finished before it
    // returns.
    signalPipe.OnSignal([&sweep](int) { sweep.Cancel(); });
    if (CEncodeConsole::ShowsProgress()) {
        QObject::connect(&sweep, &CRateSweep::Progressed,
                         [this](double fraction, int encode, int encodes) {
                             m_console.ShowProgress(ProgressLine(fraction, encode, encodes));
                         });
    }
    // RunToEnd calls the lambda after connecting Finished, so an early end is not missed. It
    // returns only when the loop has ended, so capturing the locals by reference is enough.
    const RateSweepOutcome outcome = m_console.RunToEnd<RateSweepOutcome>(
        sweep, signalPipe, [&sweep, &request, &range, &target] {
            if (target) {
                sweep.StartSearch(request, range, *target);
            } else {
                sweep.StartCurve(request, range);
            }
        });
    // A signal outranks the outcome, and no report is printed: SIGINT, number 2, exits with 128 +
    // 2 = 130.
    if (const int signalNumber = signalPipe.Caught(); signalNumber != 0) {
        return kExitSignalBase + signalNumber;
    }
    int status = Report(outcome, target);
    if (status == kExitOk && m_line.Has(kSetOption)) {
        status = WriteFound(outcome);
    }
    // Asked again because a signal may have come while the report was printed or the profile
    // written; SIGPIPE, number 13, gives 141.
    if (const int signalNumber = signalPipe.Caught(); signalNumber != 0) {
        return kExitSignalBase + signalNumber;
    }
    return status;
}

int CRateQualityCommand::Report(const RateSweepOutcome& outcome,
                                const std::optional<QualityTarget>& target) {
    if (outcome.status != RateSweepOutcome::Status::Done) {
        return m_console.SayUnfinished(outcome, cli_words::Text(CliMessage::AnEncode),
                                       cli_words::Text(CliMessage::TheEncodes));
    }
    if (m_line.Has(kJsonOption)) {
        m_io.out << WriteJson(rate_sweep_text::Json(outcome, target), 2) << '\n';
    } else if (m_line.Has(kCsvOption)) {
        m_io.out << rate_sweep_text::Csv(outcome);
    } else {
        m_io.out << rate_sweep_text::Table(outcome, target);
    }
    // Pushes the report out while Run still holds the signal pipe, and before --set touches the
    // profile.
    m_io.out.flush();
    // A missed target is no failure: the report has been printed, and kExitWarnings also keeps Run
    // from calling WriteFound.
    return target && !outcome.found ? kExitWarnings : kExitOk;
}

// Writes the value by running the tool's own set command in this process, so the change takes the
// same path as one typed by hand. outcome.found must hold a value. A found bitrate of 2500 becomes
// set -- FILE h264.bitrate=2500.
int CRateQualityCommand::WriteFound(const RateSweepOutcome& outcome) {
    const std::string& file = m_line.Operands()[0];
    const std::string key = outcome.axis.value == h264_tables::RateValue::QpConstant
                                ? "h264.qpConstant"
                                : "h264.bitrate";
    // The "--" keeps a file name that starts with "-" from being read as an option.
    const std::vector<std::string> args{"set", "--", file,
                                        key + "=" + std::to_string(*outcome.found)};
    const int status = RunCli(args, m_io);
    if (status == kExitOk) {
        // Goes to standard error, so it does not mix with a JSON or CSV report on standard output.
        m_io.err << "calvaro-profile: " << kName << ": "
                 << cli_words::Text(CliMessage::WrittenTo, {key, std::to_string(*outcome.found),
                                                            name_text::Printable(file)})
                 << '\n';
    }
    return status;
}
