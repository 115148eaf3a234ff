/*
 * Runs the way from a profile to an encoded file with the real tools. ffmpeg makes a short source,
 * a saved profile is opened in the main window, the encoder view exports it as a preset,
 * HandBrakeCLI encodes the source with that preset, and ffprobe reads the result. The stages hand
 * files to one another through one temporary directory, so their order is fixed, and a failed
 * stage ends the test.
 */
#include "../support/cli_process.h"
#include "../support/ffprobe_checks.h"
#include "../support/required_tools.h"
#include "editor/calvaro_dlg.h"
#include "editor/encoder_view.h"
#include "fake_user_prompts.h"
#include "profile/profile_io.h"

#include <QAbstractButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The preset the window exports is one HandBrakeCLI imports and encodes with.
namespace {

TEST(EncoderViewEncodeTest, HandBrakeEncodesWithThePresetTheWindowExports) {
    REQUIRE_TOOLS("HandBrakeCLI", "ffmpeg", "ffprobe");
    QTemporaryDir dir;
    // Comes before the dialog is built, so that settings it opens later are looked up in the
    // test's directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("settings")));
    const QString source = dir.filePath(QStringLiteral("source.mkv"));
    // Two seconds at 25 frames a second give 50 frames, enough for a keyframe limit of 10 to
    // matter several times. Size and audio codec differ from what is expected at the end (160x120
    // against 128x96, FLAC against AAC), so copying the source through could not pass.
    const ProcessResult made =
        RunProcess(QStringLiteral("ffmpeg"), {"-nostdin",
                                              "-loglevel",
                                              "error",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "testsrc=size=160x120:rate=25",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "sine=frequency=440:sample_rate=48000",
                                              "-t",
                                              "2",
                                              "-c:v",
                                              "libx264",
                                              "-preset",
                                              "ultrafast",
                                              "-c:a",
                                              "flac",
                                              source});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    ProfileSettings profile;
    profile.common.name = "calvaro view";
    // With the default flag off, the width and height below count. 128x96 has the same 4:3 shape
    // as the source.
    profile.common.sizeDefault = false;
    profile.common.width = 128;
    profile.common.height = 96;
    // The value HandBrake's AAC encoder can honour; another one would bring up the confirmation
    // that must not appear below.
    profile.aac.objectType = 2;
    profile.h264.bitrate = 300;
    profile.h264.maxKeyInt = 10;
    const QString file = dir.filePath(QStringLiteral("profile.epfx"));
    ASSERT_TRUE(SaveProfileAt(profile, ProfilePathOf(file)));

    CFakeUserPrompts prompts;
    CCalvaroDlg dlg(prompts, ProfilePathOf(file));
    dlg.OnInitDialog();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The view is created on first use, so looking it up makes sense only after this key press.
    QTest::keyClick(&dlg, Qt::Key_E, Qt::ControlModifier);
    auto* view = dlg.findChild<CEncoderView*>();
    ASSERT_NE(view, nullptr);
    const QString preset = dir.filePath(QStringLiteral("preset.json"));
    // Queued before the click, because the export asks for its file name while the click is being
    // handled.
    prompts.saveAnswers = {preset};
    QTest::mouseClick(view->findChild<QAbstractButton*>(QLatin1String(CEncoderView::kExportName)),
                      Qt::LeftButton);
    ASSERT_TRUE(prompts.confirmations.empty()); // everything travels
    ASSERT_TRUE(QFile::exists(preset));

    const QString output = dir.filePath(QStringLiteral("out.mp4"));
    // The name after --preset must equal profile.common.name, under which the preset was exported.
    const ProcessResult encoded =
        RunProcess(QStringLiteral("HandBrakeCLI"), {"--preset-import-file", preset, "--preset",
                                                    "calvaro view", "-i", source, "-o", output});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    const std::vector<QJsonObject> streams = StreamsOf(Probe({"-show_streams"}, output));
    const QJsonObject* video = StreamOf(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["codec_name"].toString(), QStringLiteral("h264"));
    EXPECT_EQ((*video)["width"].toInt(), 128);
    EXPECT_EQ((*video)["height"].toInt(), 96);
    // The same 10 as h264.maxKeyInt above, now checked against the encoded file.
    CheckKeyframes(output, 10);
    const QJsonObject* audio = StreamOf(streams, "audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ((*audio)["codec_name"].toString(), QStringLiteral("aac"));
}

} // namespace
