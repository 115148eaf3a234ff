// A seeded random walk over the real main window and its pages, beside a plain model of
// what the document should hold. Each step is something a person does (types a value,
// often one the field held before; chooses from a list; ticks a box; switches the mode or
// the tab; saves; saves under a fresh name; imports; starts anew; lets another program
// change the file; opens the encoder view). After every step the pages' profile must be
// the model's, the window must count as edited exactly when the model differs from the
// last load or save, and after every save the file must hold the model, byte for byte.
//
// CALVARO_WALK_SEED and CALVARO_WALK_STEPS replay one walk or make a long one; a failure
// names its seed and step and lists the steps before it.

#include "../support/profile_paths.h"
#include "editor/calvaro_dlg.h"
#include "editor/encoder_view.h"
#include "export/ffmpeg_command.h"
#include "export/shell_quote.h"
#include "fake_user_prompts.h"
#include "fields/profile_diff.h"
#include "profile/profile_io.h"
#include "profile_fixtures.h"
#include "res/editor_templates.h"
#include "res/page_templates.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace mw = main_window_ids;
namespace basic = basic_page_ids;
namespace h264 = h264_page_ids;
namespace aac = aac_page_ids;

using Answer = IUserPrompts::SaveChangesAnswer;
using OnDisk = IUserPrompts::ChangedOnDiskAnswer;

// Callers come here once a comparison has already failed, so an empty list from DiffProfiles still
// needs words: the profiles then differ in something the list does not print.
std::string Differences(const ProfileSettings& want, const ProfileSettings& got) {
    std::string text;
    for (const std::string& line : DiffProfiles(want, got)) {
        text += "\n    want → got  " + line;
    }
    return text.empty() ? "\n    (frame rate bits differ)" : text;
}

// A profile that holds what the pages cannot show exactly: a bitrate and a keyframe
// interval beyond the page's ranges, a negative width, a frame rate the edit shortens, an
// audio codec and list values the lists lack, a quantizer beyond 69.
ProfileSettings OddProfile() {
    ProfileSettings p = FullProfile();
    p.common.name = "odd";
    p.common.audioEncoder = "OPUS";
    p.common.width = -5;
    p.common.height = 2147483647;
    p.common.sizeDefault = false;
    p.common.framerateDefault = false;
    p.common.framerate = 29.970000001;
    // 2 is ABR in ModeCode, so the rate value field stands for the bitrate 6000 at first, and the
    // quantizer 80 matters only after a switch to CQP.
    p.h264.rcMode = 2;
    p.h264.bitrate = 6000;
    p.h264.qpConstant = 80;
    p.h264.maxKeyInt = 300;
    p.h264.preset = 200;
    p.aac.bitrate = 150000;
    p.aac.objectType = 7;
    return p;
}

// Mode 3 matches none of the codes ModeCode returns, and a bitrate of 0 lies below the 1 that
// ApplyTyped clamps to, so this file covers a value the mode list has no entry for.
ProfileSettings UnknownModeProfile() {
    ProfileSettings p;
    p.common.name = "mode 3";
    p.h264.rcMode = 3;
    p.h264.bitrate = 0;
    return p;
}

// A control a person types into, and how its text becomes the field's value.
enum class Edit { Name, Description, Width, Height, Framerate, Value, MaxKeyInt };

struct EditRow {
    Edit edit;
    int page;
    int id;
    const char* label;
};

// The order counts: NoteLoadedTexts takes the frame rate row as kEdits[4]. Page 2 has no row here,
// which is why TypeStep hands over to ListStep there.
constexpr EditRow kEdits[] = {
    {Edit::Name, 0, basic::kName, "name"},
    {Edit::Description, 0, basic::kDescription, "description"},
    {Edit::Width, 0, basic::kWidth, "width"},
    {Edit::Height, 0, basic::kHeight, "height"},
    {Edit::Framerate, 0, basic::kFramerate, "framerate"},
    {Edit::Value, 1, h264::kValue, "rate value"},
    {Edit::MaxKeyInt, 1, h264::kMaxKeyInt, "max keyint"},
};

enum class List { AudioCodec, RcMode, Preset, Profile, Tune, MpegVersion, ObjectType, Bitrate,
                  OutputType };

struct ListRow {
    List list;
    int page;
    int id;
    const char* label;
};

// The order counts here too: TextFor and ApplyTyped read the rate-control list as kLists[1]. Each
// of the three pages has at least one row, so ListStep always has something to pick from.
constexpr ListRow kLists[] = {
    {List::AudioCodec, 0, basic::kAudioCodec, "audio codec"},
    {List::RcMode, 1, h264::kRcMode, "rate control"},
    {List::Preset, 1, h264::kPreset, "preset"},
    {List::Profile, 1, h264::kProfile, "profile"},
    {List::Tune, 1, h264::kTune, "tune"},
    {List::MpegVersion, 2, aac::kMpegVersion, "mpeg version"},
    {List::ObjectType, 2, aac::kObjectType, "object type"},
    {List::Bitrate, 2, aac::kBitrate, "aac bitrate"},
    {List::OutputType, 2, aac::kOutputType, "output type"},
};

struct BoxRow {
    int page;
    int id;
    const char* label;
};

// BoxStep draws from this table with Pick(3) and tells the rows apart by id, so a new row needs a
// change in both places.
constexpr BoxRow kBoxes[] = {
    {0, basic::kSizeDefault, "size as input"},
    {0, basic::kFramerateDefault, "framerate as input"},
    {1, h264::kEnablePresets, "presets on"},
};

// The rate-control modes as the list names them, with the codes the file stores.
int ModeCode(const QString& text) {
    if (text == QStringLiteral("ABR")) {
        return 2;
    }
    if (text == QStringLiteral("CQP")) {
        return 0;
    }
    if (text == QStringLiteral("CBR")) {
        return 4;
    }
    // TextFor takes -1 as a list that shows none of the three modes and then types nothing.
    return -1;
}

// Decides what the single rate value field stands for: the bitrate in ABR and CBR, the quantizer
// otherwise.
bool IsBitrateMode(int code) {
    return code == 2 || code == 4;
}

// The whole number a text starts with, as the pages read a person's text: "12o0" is 12.
int LeadingInt(const QString& text) {
    const std::string bytes = text.trimmed().toStdString();
    int value = 0;
    const char* begin = bytes.data();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over. When no
    // digits follow, or the number overflows an int, value keeps its 0: "720 px" gives 720, "1e3"
    // gives 1 and "abc" gives 0.
    if (!bytes.empty() && bytes[0] == '+') {
        ++begin;
    }
    std::from_chars(begin, bytes.data() + bytes.size(), value);
    return value;
}

// Reads as far as the number goes, with a point as the decimal mark whatever the locale: "25fps"
// gives 25, "29,97" gives 29, and "abc" or an empty text gives 0.
double ReadDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each step drives the window with keys and clicks, then makes the same change to m_model by the
// walk's own rules; Check compares the two. Only Loaded, MadeNew and Saved move m_model.base, the
// state edits are measured against. m_disk holds what each file should contain, whether the window
// or the pretended other program wrote it.
class DocumentWalk {
public:
    // Only a reference to dir is kept, so the directory must outlive the walk.
    DocumentWalk(unsigned seed, const QTemporaryDir& dir) : m_seed(seed), m_rng(seed), m_dir(dir) {}

    // False after the first failure, which it reports.
    bool Run(int steps) {
        SetUp();
        for (m_step = 0; m_step < steps && !m_failed; ++m_step) {
            Step();
            // Fail only sets a flag and reports, so after a failed step the model may lag behind
            // the window; a check would just report the same trouble again.
            if (!m_failed) {
                Check();
            }
        }
        if (m_dlg) {
            // Closing with edits asks; dropping them ends the walk.
            m_prompts.saveChangesAnswers.assign(1, Answer::DontSave);
            m_dlg->close();
        }
        return !m_failed;
    }

private:
    // The document counts as edited when pages and base differ in any bit. An empty path with open
    // set is a new document; open is false only until the first load or new document, in a walk
    // started without a file.
    struct Model {
        ProfileSettings pages; // what the pages hold
        ProfileSettings base;  // what the document was last loaded, made or saved as
        QString path;          // the document's file; empty when new or none
        bool open = false;
    };

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    void SetUp() {
        // setPath acts only on QSettings objects made later, so this has to come before the window
        // is built. It keeps the settings inside the walk's own directory on platforms where the
        // native format is a file.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           Path(QStringLiteral("settings")));
        // These three files also fill m_disk, from which nothing is removed, so ImportStep always
        // has a file to pick.
        WriteFile(Path(QStringLiteral("full.epfx")), FullProfile());
        WriteFile(Path(QStringLiteral("odd.epfx")), OddProfile());
        WriteFile(Path(QStringLiteral("mode3.epfx")), UnknownModeProfile());
        // One start in three has no document, and the other two open a file through the
        // constructor, the way a path given at launch would.
        const int start = Pick(3);
        QString startPath;
        if (start == 1) {
            startPath = Path(QStringLiteral("odd.epfx"));
        } else if (start == 2) {
            startPath = Path(QStringLiteral("full.epfx"));
        }
        m_dlg = std::make_unique<CCalvaroDlg>(m_prompts, startPath.toStdString());
        m_dlg->OnInitDialog();
        m_dlg->show();
        if (!QTest::qWaitForWindowExposed(m_dlg.get())) {
            Fail("the window was not shown");
            return;
        }
        // Without a start path m_model.open stays false, and the editing steps turn into a new
        // document or an import.
        if (!startPath.isEmpty()) {
            Loaded(startPath);
        }
        Log("start with " + (startPath.isEmpty() ? std::string("no document")
                                                  : startPath.toStdString()));
    }

    void WriteFile(const QString& path, const ProfileSettings& profile) {
        if (!SaveProfile(profile, path)) {
            Fail("could not write " + path.toStdString());
        }
        // Recorded even when the write failed, so a later m_disk.at(path) finds its entry; the
        // failure itself ends the walk before its next step.
        m_disk[path] = profile;
    }

    // The document is now the file at path, as the model says it holds.
    void Loaded(const QString& path) {
        m_halfRead.clear();
        m_model.path = path;
        m_model.open = true;
        // The path must already be in m_disk, since at() throws for an unknown one. Pages and base
        // start equal, so a freshly loaded document has no edits.
        m_model.pages = m_model.base = m_disk.at(path);
        m_changedOnDisk = false;
        // Comes last because it reads both the new base and the text the window shows by now.
        NoteLoadedTexts();
    }

    // Call this once the window has made its new document. The model starts from a default
    // ProfileSettings, and the empty path sends the next save to SaveAsStep.
    void MadeNew() {
        m_halfRead.clear();
        m_model.path.clear();
        m_model.open = true;
        m_model.pages = m_model.base = ProfileSettings{};
        m_changedOnDisk = false;
        NoteLoadedTexts();
    }

    // A control that shows a loaded value only approximately (29.970000001 as "29.97", a
    // bitrate of 6000 that a store would bring down to 5000, "OPUS" as the first entry)
    // keeps that value while it shows what it showed at the load; typing exactly that
    // text back is the one case the plain model does not follow, so the walk never does.
    void NoteLoadedTexts() {
        // The set depends on the loaded values alone. Saved does not rebuild it, so a shunned text
        // stays shunned through saves until the next load or new document.
        m_shunned.clear();
        const ProfileSettings& p = m_model.base;
        const QString rate = EditOf(kEdits[4])->text();
        // Compared as bits, so a difference in the last place counts. With 29.970000001 loaded the
        // field shows "29.97", which reads back as another double, so "29.97" goes on the list.
        if (std::bit_cast<std::uint64_t>(ReadDouble(rate.toStdString())) !=
            std::bit_cast<std::uint64_t>(p.common.framerate)) {
            m_shunned.insert({Key(0, basic::kFramerate), rate});
        }
        // The limits here are the ones ApplyTyped clamps to and must change with them. One field
        // serves both bitrate and quantizer, so a text shunned for one is avoided in both modes.
        if (p.h264.bitrate < 1 || p.h264.bitrate > 5000) {
            m_shunned.insert({Key(1, h264::kValue), QString::number(p.h264.bitrate)});
        }
        if (p.h264.qpConstant > 69) {
            m_shunned.insert({Key(1, h264::kValue), QString::number(p.h264.qpConstant)});
        }
        if (p.h264.maxKeyInt > 250) {
            m_shunned.insert({Key(1, h264::kMaxKeyInt), QString::number(p.h264.maxKeyInt)});
        }
        if (p.common.audioEncoder != "AAC" && p.common.audioEncoder != "MP3") {
            // Lists use a mark in place of a text: "#" and the position, as ListStep builds it.
            m_shunned.insert({Key(0, basic::kAudioCodec), QStringLiteral("#0")});
        }
    }

    // Control ids repeat across pages.
    static int Key(int page, int id) { return page * 100000 + id; }
    bool Shunned(int key, const QString& text) const { return m_shunned.count({key, text}) > 0; }

    // Gives 0 to count - 1, so count must be at least 1. Every random choice is drawn here, so one
    // more or one fewer draw changes the rest of the walk for a given seed. The standard leaves
    // the distribution's method to the library, so a seed replays the same walk only with the same
    // standard library.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // The index is the page column of the row tables and, through ShowPage, the tab position; the
    // three have to agree.
    CPropertyPageBase* Page(int index) const {
        switch (index) {
        case 0:
            return m_dlg->findChild<CCommonProfileDialog*>();
        case 1:
            return m_dlg->findChild<CH264ProfileDialog*>();
        default:
            return m_dlg->findChild<CAACProfileDialog*>();
        }
    }
    QTabBar* Tabs() const { return qobject_cast<QTabBar*>(m_dlg->GetDlgItem(mw::kTab)); }
    QLineEdit* EditOf(const EditRow& row) const {
        return qobject_cast<QLineEdit*>(Page(row.page)->GetDlgItem(row.id));
    }
    QComboBox* ListOf(const ListRow& row) const {
        return qobject_cast<QComboBox*>(Page(row.page)->GetDlgItem(row.id));
    }
    QAbstractButton* Button(int id) const {
        return qobject_cast<QAbstractButton*>(m_dlg->GetDlgItem(id));
    }

    // The pages' profile, read as the encoder view reads it.
    ProfileSettings PagesProfile() const {
        // Starts from default values and lets each page fill in its share, so a field that a page
        // failed to hand over would show up in Check as its default.
        ProfileSettings profile;
        for (int i = 0; i < 3; ++i) {
            Page(i)->PeekInto(profile);
        }
        return profile;
    }

    // Clicks the tab as a person would, so the window's own handling of the switch runs. The page
    // already shown gets no click.
    void ShowPage(int index) {
        if (Tabs()->currentIndex() != index) {
            QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
        }
    }

    // The limits are running totals of percentages: typing has 38, lists 18, boxes 7, tabs 7, save
    // 10, save as 4, import 5, new 3, a change on disk 4 and the encoder view 4. A draw of 75 lies
    // in 70 to 79 and saves. A step that does not fit the state passes on to another or does
    // nothing, so the real shares differ.
    void Step() {
        const int kind = Pick(100);
        if (kind < 38) {
            TypeStep();
        } else if (kind < 56) {
            ListStep();
        } else if (kind < 63) {
            BoxStep();
        } else if (kind < 70) {
            TabStep();
        } else if (kind < 80) {
            SaveStep();
        } else if (kind < 84) {
            SaveAsStep();
        } else if (kind < 89) {
            ImportStep();
        } else if (kind < 92) {
            NewStep();
        } else if (kind < 96) {
            ChangeOnDiskStep();
        } else {
            EncoderViewStep();
        }
    }

    // Most steps stay on the page shown, as a person works through one page at a time.
    int ChoosePage() {
        // The second draw can hit the shown page as well, so the walk stays there in about 83 of
        // 100 cases: 75 plus a third of 25.
        return Chance(75) ? Tabs()->currentIndex() : Pick(3);
    }

    void TypeStep() {
        if (!m_model.open) {
            return NewStep();
        }
        const int page = ChoosePage();
        std::vector<const EditRow*> rows;
        for (const EditRow& row : kEdits) {
            if (row.page == page) {
                rows.push_back(&row);
            }
        }
        // Happens on page 2, which has no text fields. ListStep then draws a page of its own.
        if (rows.empty()) {
            return ListStep();
        }
        const EditRow& row = *rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))];
        ShowPage(page);
        QLineEdit* edit = EditOf(row);
        // A person cannot type into a disabled field. The step ends with at most the tab changed,
        // and Check still runs.
        if (!edit->isEnabled()) {
            return;
        }
        const std::optional<QString> typed = TextFor(row);
        if (!typed || Shunned(Key(row.page, row.id), *typed)) {
            return;
        }
        const QString& text = *typed;
        Log(std::string("type ") + row.label + " \"" + text.toStdString() + "\"");
        edit->setFocus();
        edit->selectAll();
        // Typing replaces the selected text, but an empty text sends no keys and would leave the
        // old one standing, so Backspace deletes the selection.
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, text);
        }
        Remember(Key(row.page, row.id), text);
        ApplyTyped(row.edit, text);
        // Whether the text is all one number, as a person would tell at a glance.
        const bool whole = row.edit == Edit::Framerate
                               ? !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                                     return c.isDigit() || c == u'.';
                                 })
                               : text == QString::number(LeadingInt(text));
        // Only these three fields can get a text that is not one number; TextFor makes the other
        // numbers with QString::number. For "12o0" LeadingInt gives 12, and "12" is not "12o0", so
        // the field goes into m_halfRead and the next save must ask about it. Typing "1280" takes
        // it out again.
        if (row.edit == Edit::Width || row.edit == Edit::Height || row.edit == Edit::Framerate) {
            if (whole) {
                m_halfRead.erase(Key(row.page, row.id));
            } else {
                m_halfRead.insert(Key(row.page, row.id));
            }
        }
    }

    // A value the field held before (at the load, the last save, a few edits ago) half
    // of the time; otherwise a fresh one, sometimes beyond the page's range.
    std::optional<QString> TextFor(const EditRow& row) {
        auto& history = m_history[Key(row.page, row.id)];
        if (!history.empty() && Chance(50)) {
            return history[static_cast<std::size_t>(Pick(static_cast<int>(history.size())))];
        }
        switch (row.edit) {
        case Edit::Name:
        case Edit::Description: {
            // "web" stands twice, so it comes up in a third of these draws and often repeats the
            // name already there.
            static const char* const kTexts[] = {"", "web", "a b", "720p x", "hd", "web"};
            return QString::fromLatin1(kTexts[Pick(6)]);
        }
        case Edit::Width:
        case Edit::Height: {
            static const int kSizes[] = {1280, 1920, 720, 640, 0, -5, 853};
            // Now and then a text a store can read only in part.
            static const char* const kHalfRead[] = {"12o0", "", "1e3", "abc", "720 px"};
            if (Chance(8)) {
                return QString::fromLatin1(kHalfRead[Pick(5)]);
            }
            return QString::number(Chance(70) ? kSizes[Pick(7)] : Pick(4000));
        }
        case Edit::Framerate: {
            static const char* const kRates[] = {"25", "23.976", "29.97", "30", "59.94", "12.5",
                                                 "0", "60", "29,97", "25fps", "abc", ""};
            // The table is split by position: 0 to 7 read as whole numbers, 8 to 11 only in part
            // or not at all. One draw in ten takes the second group, so a new entry must go into
            // the right part and the counts must follow.
            return QString::fromLatin1(kRates[Chance(10) ? 8 + Pick(4) : Pick(8)]);
        }
        case Edit::Value: {
            // Taken from the list rather than the model, because the loaded mode may be one the
            // list cannot show.
            const int mode = ModeCode(ListOf(kLists[1])->currentText());
            if (mode < 0) {
                return std::nullopt;
            }
            if (IsBitrateMode(mode)) {
                // 6000 and 0 lie outside 1 to 5000, so typing them tests the page's correction:
                // ApplyTyped expects 5000 and 1.
                static const int kRates[] = {2500, 3000, 1000, 5000, 6000, 0, 1};
                return QString::number(Chance(60) ? kRates[Pick(7)] : 1 + Pick(5000));
            }
            static const int kQuantizers[] = {23, 30, 0, 69, 80};
            return QString::number(Chance(60) ? kQuantizers[Pick(5)] : Pick(70));
        }
        case Edit::MaxKeyInt: {
            static const int kIntervals[] = {250, 50, 0, 300, 1, 120};
            return QString::number(Chance(60) ? kIntervals[Pick(6)] : Pick(251));
        }
        }
        return std::nullopt;
    }

    // Keeps up to six different texts for each control and drops the oldest first. A text already
    // held keeps its place, so repeating it does not make it newer.
    void Remember(int id, const QString& text) {
        auto& history = m_history[id];
        if (std::find(history.begin(), history.end(), text) == history.end()) {
            history.push_back(text);
        }
        if (history.size() > 6) {
            history.pop_front();
        }
    }

    // What typing text means for the document: the page's corrections included.
    void ApplyTyped(Edit edit, const QString& text) {
        CommonParams& common = m_model.pages.common;
        H264Params& h = m_model.pages.h264;
        switch (edit) {
        case Edit::Name:
            common.name = text.toStdString();
            break;
        case Edit::Description:
            common.description = text.toStdString();
            break;
        case Edit::Width:
            common.width = LeadingInt(text);
            break;
        case Edit::Height:
            common.height = LeadingInt(text);
            break;
        case Edit::Framerate:
            common.framerate = ReadDouble(text.toStdString());
            break;
        case Edit::Value:
            // The mode list decides which of two fields the text changes; the other keeps its
            // value, to be found again after a switch of mode.
            if (IsBitrateMode(ModeCode(ListOf(kLists[1])->currentText()))) {
                h.bitrate = std::clamp(text.toInt(), 1, 5000);
            } else {
                // The clamp comes before the cast, so the value fits the eight bits: 80 becomes
                // 69.
                h.qpConstant = static_cast<std::uint8_t>(std::clamp(text.toInt(), 0, 69));
            }
            break;
        case Edit::MaxKeyInt:
            // Only the upper end is corrected, so 300 becomes 250 and 0 stays 0. TextFor offers no
            // negative interval.
            h.maxKeyInt = std::min(text.toInt(), 250);
            break;
        }
    }

    void ListStep() {
        if (!m_model.open) {
            return ImportStep();
        }
        const int page = ChoosePage();
        std::vector<const ListRow*> rows;
        for (const ListRow& row : kLists) {
            if (row.page == page) {
                rows.push_back(&row);
            }
        }
        const ListRow& row = *rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))];
        ShowPage(page);
        QComboBox* list = ListOf(row);
        if (!list->isEnabled()) {
            return;
        }
        // Often back to what the list showed before.
        const int key = Key(row.page, row.id);
        auto& history = m_history[key];
        int target = Pick(list->count());
        // The history holds marks such as "#3"; mid(1) drops the "#" and leaves the position 3.
        if (!history.empty() && Chance(50)) {
            target = history[static_cast<std::size_t>(Pick(static_cast<int>(history.size())))]
                         .mid(1)
                         .toInt();
        }
        const QString mark = QStringLiteral("#%1").arg(target);
        if (target == list->currentIndex() || Shunned(key, mark)) {
            return;
        }
        Log(std::string("choose ") + row.label + " " + list->itemText(target).toStdString());
        // The old position is remembered too, so a later step can return to an entry that was
        // loaded and not chosen. An index of -1 means no entry is current, and there is nothing to
        // go back to.
        if (list->currentIndex() >= 0) {
            Remember(key, QStringLiteral("#%1").arg(list->currentIndex()));
        }
        // With the keyboard, as a person walks a closed list.
        list->setFocus();
        // One key press moves one entry, so going from 1 to 4 takes three Down presses, and the
        // window sees entries 2 and 3 on the way; the model takes only the last. From -1 the way
        // is also Down. A press that moves nothing fails the walk, which would otherwise loop here
        // for good.
        while (list->currentIndex() != target) {
            const int before = list->currentIndex();
            QTest::keyClick(list, before < target ? Qt::Key_Down : Qt::Key_Up);
            if (list->currentIndex() == before) {
                return Fail("the arrow keys did not move " + std::string(row.label));
            }
        }
        Remember(key, mark);
        ApplyChosen(row.list, list->itemText(target), target);
    }

    void ApplyChosen(List which, const QString& text, int position) {
        CommonParams& common = m_model.pages.common;
        H264Params& h = m_model.pages.h264;
        AACParams& a = m_model.pages.aac;
        const auto index = static_cast<std::uint8_t>(position);
        switch (which) {
        case List::AudioCodec:
            common.audioEncoder = text.toStdString();
            break;
        case List::RcMode:
            // The mode is stored by its code and not by its position in the list, unlike preset,
            // profile and tune below.
            h.rcMode = static_cast<std::uint8_t>(ModeCode(text));
            break;
        case List::Preset:
            h.preset = index;
            break;
        case List::Profile:
            h.profile = index;
            break;
        case List::Tune:
            h.tune = index;
            break;
        case List::MpegVersion:
            a.mpegVersion = position;
            break;
        case List::ObjectType:
            // Object types are stored counting from 1, so the first entry, at position 0, stands
            // for 1.
            a.objectType = position + 1;
            break;
        case List::Bitrate:
            // The list shows kbit/s.
            a.bitrate = text.toInt() * 1000;
            break;
        case List::OutputType:
            a.outputType = position;
            break;
        }
    }

    void BoxStep() {
        if (!m_model.open) {
            return NewStep();
        }
        const BoxRow& row = kBoxes[Pick(3)];
        ShowPage(row.page);
        auto* box = qobject_cast<QCheckBox*>(Page(row.page)->GetDlgItem(row.id));
        if (!box->isEnabled()) {
            return;
        }
        Log(std::string("click ") + row.label);
        // A check box reacts to clicks on its mark and label, not across its whole width, so the
        // click lands near the left edge and not in the centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        // The model takes over the state the box shows after the click, and Check then compares it
        // with what the page hands over.
        const bool on = box->isChecked();
        switch (row.id) {
        case basic::kSizeDefault:
            m_model.pages.common.sizeDefault = on;
            break;
        case basic::kFramerateDefault:
            m_model.pages.common.framerateDefault = on;
            break;
        default:
            m_model.pages.h264.bPreset = on;
            break;
        }
    }

    // Nothing changes in the model, so the check after this step shows whether a mere switch of
    // tabs alters the profile or makes it count as edited.
    void TabStep() {
        const int tab = Pick(3);
        Log("tab " + std::to_string(tab));
        ShowPage(tab);
    }

    // Another program's answers are part of the step: the model follows what was said.
    void SaveStep() {
        if (!m_model.open) {
            return ImportStep();
        }
        if (m_model.path.isEmpty()) {
            return SaveAsStep();
        }
        Log("save");
        // The fake prompts keep a list of the questions asked; its growth across the key press
        // tells whether this save asked one.
        const std::size_t asked = m_prompts.changedOnDiskQuestions.size();
        OnDisk answer = OnDisk::Overwrite;
        // Answers are queued before the key press, because the question is asked and answered
        // while the key is being handled.
        if (m_changedOnDisk) {
            static const OnDisk kAnswers[] = {OnDisk::Overwrite, OnDisk::Reload, OnDisk::Cancel};
            answer = kAnswers[Pick(3)];
            m_prompts.changedOnDiskAnswers.assign(1, answer);
            Log(std::string("  answer ") +
                (answer == OnDisk::Overwrite ? "overwrite"
                                             : answer == OnDisk::Reload ? "reload" : "cancel"));
        }
        // The question about another program's change comes first; only past it does the
        // one about numbers read in part.
        const bool agreed = answer == OnDisk::Overwrite ? AnswerHalfRead() : NoHalfReadQuestion();
        QTest::keyClick(m_dlg.get(), Qt::Key_S, Qt::ControlModifier);
        if (!ExpectHalfReadAsked()) {
            return;
        }
        const bool wasAsked = m_prompts.changedOnDiskQuestions.size() > asked;
        if (wasAsked != m_changedOnDisk) {
            return Fail(wasAsked ? "save asked about a change nobody made"
                                 : "save did not ask about another program's change");
        }
        // Reloading drops the edits: pages and base both become what the other program wrote,
        // which ChangeOnDiskStep put into m_disk.
        if (answer == OnDisk::Reload) {
            return Loaded(m_model.path);
        }
        // Nothing was written, so the model stays as it is. m_changedOnDisk stays set too, and the
        // next save must ask again.
        if (answer == OnDisk::Cancel || !agreed) {
            return;
        }
        Saved(m_model.path);
    }

    // A save with fields a store reads only in part asks first; the answer is the walk's.
    // False when the person says no.
    bool AnswerHalfRead() {
        // Call this before the key press and ExpectHalfReadAsked after it: the count taken here is
        // what the later one is measured against.
        m_confirmations = m_prompts.confirmations.size();
        m_halfReadAsked = !m_halfRead.empty();
        if (m_halfRead.empty()) {
            return true;
        }
        const bool agree = Chance(70);
        Log(std::string("  half-read numbers: ") + (agree ? "save anyway" : "no"));
        m_prompts.detailAnswers.assign(1, agree);
        return agree;
    }

    // For a save that ends at the question about the changed file. Its true does not lead to a
    // save, since SaveStep returns on Reload and Cancel first.
    bool NoHalfReadQuestion() {
        m_confirmations = m_prompts.confirmations.size();
        m_halfReadAsked = false;
        return true;
    }

    bool ExpectHalfReadAsked() {
        const bool asked = m_prompts.confirmations.size() > m_confirmations;
        // An answer left unused is removed, or it would go to some later question.
        m_prompts.detailAnswers.clear();
        if (asked != m_halfReadAsked) {
            Fail(asked ? "save asked about numbers that read whole"
                       : "save did not ask about a number it reads only in part");
            return false;
        }
        return true;
    }

    // Call this after the window has written the file, since CheckFile reads it at once. Base
    // takes over the pages, so the document has no edits, and the next save must not ask about
    // numbers until another half-read one is typed.
    void Saved(const QString& path) {
        m_halfRead.clear();
        m_disk[path] = m_model.pages;
        m_model.base = m_model.pages;
        m_model.path = path;
        m_changedOnDisk = false;
        CheckFile(path);
    }

    void SaveAsStep() {
        if (!m_model.open) {
            return NewStep();
        }
        // The counter goes up on each call, even when the save is then refused, so the name is new
        // every time and no earlier file is overwritten.
        const QString path = Path(QStringLiteral("saved%1.epfx").arg(++m_files));
        Log("save as " + path.toStdString());
        m_prompts.saveAnswers.assign(1, path);
        const bool agreed = AnswerHalfRead();
        QTest::keyClick(m_dlg.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // A name still in the queue was not asked for. This is checked before the half-read
        // answer, so the window must ask for a name even in a step that answers no.
        if (!m_prompts.saveAnswers.empty()) {
            return Fail("save as asked for no name");
        }
        if (!ExpectHalfReadAsked() || !agreed) {
            return;
        }
        Saved(path);
    }

    // Answers the question about unsaved edits, when the model says one comes. False
    // when the person cancelled.
    bool AnswerDropQuestion(const std::string& what) {
        // The same test as in Check. When it finds no edits, no answer is queued, as no question
        // should come.
        const bool edited = m_model.open && !SameBits(m_model.pages, m_model.base);
        if (!edited) {
            return true;
        }
        const int choice = Pick(4);
        if (choice == 0) {
            Log("  " + what + ": cancel");
            m_prompts.saveChangesAnswers.assign(1, Answer::Cancel);
            return false;
        }
        // Saving first is chosen only where that save raises no question of its own: the document
        // has a path, the file is unchanged on disk and no number is half-read. Otherwise a draw
        // of 1 falls through to dropping the edits.
        if (choice == 1 && !m_model.path.isEmpty() && !m_changedOnDisk && m_halfRead.empty()) {
            Log("  " + what + ": save first");
            m_prompts.saveChangesAnswers.assign(1, Answer::Save);
            m_saveFirst = true;
            return true;
        }
        Log("  " + what + ": drop the edits");
        m_prompts.saveChangesAnswers.assign(1, Answer::DontSave);
        return true;
    }

    // The file is written only during the key press, so the model's part of the save waits until
    // after it. This must run before Loaded or MadeNew, which replace the path and pages that were
    // saved.
    void FinishSaveFirst() {
        if (m_saveFirst) {
            m_saveFirst = false;
            Saved(m_model.path);
        }
    }

    void ImportStep() {
        std::vector<QString> files;
        // The map gives its paths sorted, and all of them lie in one directory, so a seed picks
        // the same files on a replay although the temporary directory has another name.
        for (const auto& [path, profile] : m_disk) {
            files.push_back(path);
        }
        const QString path = files[static_cast<std::size_t>(Pick(static_cast<int>(files.size())))];
        Log("import " + path.toStdString());
        const bool goOn = AnswerDropQuestion("import");
        if (goOn) {
            m_prompts.openAnswers.assign(1, path);
        }
        QTest::keyClick(m_dlg.get(), Qt::Key_O, Qt::ControlModifier);
        // Removes a path the window did not ask for, so that it cannot answer a later import.
        m_prompts.openAnswers.clear();
        if (!goOn) {
            return;
        }
        // The order matters when the picked file is the document's own: Saved first puts the
        // edited pages into m_disk, and Loaded then reads them from there.
        FinishSaveFirst();
        Loaded(path);
    }

    void NewStep() {
        Log("new");
        const bool goOn = AnswerDropQuestion("new");
        QTest::keyClick(m_dlg.get(), Qt::Key_N, Qt::ControlModifier);
        if (!goOn) {
            return;
        }
        FinishSaveFirst();
        MadeNew();
    }

    void ChangeOnDiskStep() {
        if (m_model.path.isEmpty()) {
            return TypeStep();
        }
        // Starts from what the file holds, not from the pages, so unsaved edits do not slip into
        // the other program's version.
        ProfileSettings other = m_disk.at(m_model.path);
        // The longer name makes the content differ even when both draws below hit the values
        // already there.
        other.common.name += "+";
        other.h264.bitrate = 1 + Pick(5000);
        other.aac.mpegVersion = Pick(2);
        Log("another program writes " + m_model.path.toStdString());
        WriteFile(m_model.path, other);
        // Pages and base stay as they were: the window still shows its own version, and only the
        // next save, import or new document deals with the file.
        m_changedOnDisk = true;
    }

    void EncoderViewStep() {
        Log("encoder view");
        QTest::keyClick(m_dlg.get(), Qt::Key_E, Qt::ControlModifier);
        auto* view = m_dlg->findChild<CEncoderView*>();
        if (view == nullptr || !view->isVisible()) {
            return Fail("Ctrl+E showed no encoder view");
        }
        view->UpdateNow();
        const auto* command = view->findChild<QPlainTextEdit*>(CEncoderView::kCommandName);
        const auto* container = view->findChild<QComboBox*>(CEncoderView::kContainerName);
        // Built by the command functions named here from the model's profile, so the comparison
        // tests what the view passes to them and whether it is up to date. The container is the
        // one the view has selected, which needs its list in the order of kContainers.
        const std::string want = ShellJoin(ffmpeg_command::Words(
            m_model.pages,
            ffmpeg_command::kContainers[static_cast<std::size_t>(container->currentIndex())],
            CEncoderView::kInputPlaceholder, CEncoderView::kOutputStem));
        if (command->toPlainText().toStdString() != want) {
            Fail("the encoder view shows\n    " + command->toPlainText().toStdString() +
                 "\n  the model makes\n    " + want);
        }
        // Qt shortcuts work only in the active window, so the main window is brought back before
        // the next step sends Ctrl+S or Ctrl+O. The wait ends after a second, and its result is
        // not counted as a failure.
        m_dlg->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(m_dlg.get(), 1000));
    }

    void CheckFile(const QString& path) {
        const std::string bytes = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
        }();
        // A file that cannot be opened gives an empty string, which does not match a written
        // profile. The load below serves only the message, to name the fields that differ.
        if (bytes != SerializeProfile(m_disk.at(path))) {
            ProfileSettings read;
            LoadProfile(path, read);
            Fail("the file " + path.toStdString() + " does not hold the model:" +
                 Differences(m_disk.at(path), read));
        }
    }

    void Check() {
        // Read before the Import click below, so the comparison sees the pages just as the step
        // left them.
        const ProfileSettings shown = PagesProfile();
        if (!SameBits(shown, m_model.pages)) {
            return Fail("the pages do not hold the model:" + Differences(m_model.pages, shown));
        }
        // Whether the window counts as edited: Import asks about edits first; cancelled,
        // nothing changes.
        const std::size_t asked = m_prompts.saveChangesQuestions.size();
        m_prompts.saveChangesAnswers.assign(1, Answer::Cancel);
        // Without edits Import goes straight on to ask for a file, and the emptied queue gives it
        // no name to load.
        m_prompts.openAnswers.clear();
        Button(mw::kImport)->click();
        // Removes the Cancel that an unedited document left unused; the next step would otherwise
        // get it as its answer.
        m_prompts.saveChangesAnswers.clear();
        // Measured by value and not by whether something was typed: changing the width from 1280
        // to 720 and back leaves no edit.
        const bool edited = m_model.open && !SameBits(m_model.pages, m_model.base);
        const bool wasAsked = m_prompts.saveChangesQuestions.size() > asked;
        if (wasAsked != edited) {
            Fail(edited ? "the window does not count its edits:" +
                              Differences(m_model.base, m_model.pages)
                        : "the window counts edits the model does not have");
        }
    }

    void Log(const std::string& line) {
        m_log.push_back(std::to_string(m_step) + ": " + line);
        // Keeps the last 40 lines, which bounds the failure message in a long walk; the seed and
        // step number lead back to anything earlier.
        if (m_log.size() > 40) {
            m_log.pop_front();
        }
    }

    // Reports without stopping anything, as ADD_FAILURE lets the test run on. Callers return right
    // after it, and Run ends its loop on m_failed.
    void Fail(const std::string& what) {
        m_failed = true;
        std::ostringstream text;
        text << "seed " << m_seed << ", step " << m_step << ": " << what
             << "\n  the steps before it:";
        for (const std::string& line : m_log) {
            text << "\n    " << line;
        }
        ADD_FAILURE() << text.str();
    }

    unsigned m_seed;
    std::mt19937 m_rng;
    const QTemporaryDir& m_dir;
    CFakeUserPrompts m_prompts;
    // Declared after m_prompts, so it is destroyed first, and the prompts the window was built
    // with outlive it.
    std::unique_ptr<CCalvaroDlg> m_dlg;
    Model m_model;
    std::map<QString, ProfileSettings> m_disk;
    // Not cleared on a load or a new document, so values from an earlier document come back in
    // later ones.
    std::map<int, std::deque<QString>> m_history;
    std::set<std::pair<int, QString>> m_shunned;
    std::set<int> m_halfRead; // edits whose text a store reads only in part
    std::size_t m_confirmations = 0;
    bool m_halfReadAsked = false;
    std::deque<std::string> m_log;
    bool m_changedOnDisk = false;
    bool m_saveFirst = false;
    bool m_failed = false;
    int m_step = 0;
    int m_files = 0;
};

// An unset variable reads as an empty text, which is no number, so it gives the fallback, as does
// a text such as "12x".
int FromEnvironment(const char* name, int fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

TEST(DocumentWalkTest, TheWindowHoldsWhatThePersonDidAndSavesIt) {
    const int steps = FromEnvironment("CALVARO_WALK_STEPS", 1500);
    std::vector<unsigned> seeds{1, 2, 3};
    // A negative number stands for no choice, which leaves 0 usable as a seed. A chosen seed
    // replaces all three.
    if (const int seed = FromEnvironment("CALVARO_WALK_SEED", -1); seed >= 0) {
        seeds.assign(1, static_cast<unsigned>(seed));
    }
    for (const unsigned seed : seeds) {
        // Each walk gets its own directory, so no files or settings pass from one seed to the
        // next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        DocumentWalk walk(seed, dir);
        // EXPECT rather than ASSERT, so one failing seed does not keep the others from running.
        EXPECT_TRUE(walk.Run(steps)) << "replay: CALVARO_WALK_SEED=" << seed;
    }
}

} // namespace
