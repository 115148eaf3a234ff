/*
 * Carries a profile out to a HandBrake preset file and back in, asking the person at each
 * decision. Export converts first and asks afterwards, so what would be lost is known before a
 * file is chosen; Import reads, lets the person pick a preset, converts, and then reports what
 * changed. Neither touches the pages: Import returns the profile and leaves its use to the caller.
 * A cancelled question ends either one quietly, while a failure shows an error first.
 */
#include "editor/handbrake_transfer.h"

#include "editor/field_place.h"
#include "editor/refusal_reason.h"
#include "export/handbrake_preset_reader.h"
#include "export/handbrake_preset_writer.h"
#include "fs/file_system.h"
#include "platform/ui_text.h"
#include "platform/user_prompts.h"
#include "profile/profile_io.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr auto kPresetFilter = u"HandBrake Presets(*.json)";
constexpr auto kSuffix = u".json";
constexpr auto kNotCarried = QT_TRANSLATE_NOOP("Calvaro", "以下设置无法带入 HandBrake 预设：");
constexpr auto kChoosePreset = QT_TRANSLATE_NOOP("Calvaro", "文件中有多个预设，请选择一个：");
constexpr auto kImportChanges = QT_TRANSLATE_NOOP("Calvaro", "导入时以下设置被略去或改变：");
constexpr auto kExportFailed = QT_TRANSLATE_NOOP("Calvaro", "导出 HandBrake 预设失败");
constexpr auto kImportFailed = QT_TRANSLATE_NOOP("Calvaro", "无法导入 HandBrake 预设");

// Takes the length from the view, which need not end in a zero byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// False covers both a cancel and a failed write; the person has already seen the error in the
// second case, so a caller need not report it again.
bool CHandBrakeTransfer::Export(const ProfileSettings& profile, const QString& folder) {
    const HandBrakePresetFile preset = ProfileToHandBrake(profile, {});
    if (!preset.warnings.empty()) {
        QStringList details;
        for (const FieldWarning& warning : preset.warnings) {
            details.append(PlacedWarningText(warning));
        }
        if (!m_prompts.ConfirmWithDetails(m_owner, UiText(kNotCarried), details)) {
            return false;
        }
    }
    // A profile with an empty name proposes just ".json".
    const QString proposed = Text(profile.common.name) + QString::fromUtf16(kSuffix);
    const std::optional<QString> chosen =
        m_prompts.GetSaveFileName(m_owner, folder, proposed, QString::fromUtf16(kPresetFilter));
    if (!chosen) {
        return false;
    }
    QString path = *chosen;
    // The suffix may change the name after the dialog has closed: "a" becomes "a.json", while
    // "a.JSON" stays. The question about replacing therefore has to come after this step and ask
    // about the final path.
    if (!path.endsWith(QString::fromUtf16(kSuffix), Qt::CaseInsensitive)) {
        path += QString::fromUtf16(kSuffix);
    }
    if (QFileInfo::exists(path) && !m_prompts.ConfirmReplace(m_owner, path)) {
        return false;
    }
    // The profiles' own replace: private, flushed, renamed; a failed export leaves any old
    // file as it was.
    if (const FileSaveResult saved = file_system::ReplaceFile(ProfilePathOf(path), preset.json);
        !saved) {
        ShowError(UiText(kExportFailed),
                  refusal_reason::ForWrite(QDir::toNativeSeparators(path), saved.problem));
        return false;
    }
    return true;
}

std::optional<ProfileSettings> CHandBrakeTransfer::Import(const QString& folder) {
    const std::optional<QString> chosen =
        m_prompts.GetOpenFileName(m_owner, folder, QString::fromUtf16(kPresetFilter));
    if (!chosen) {
        return std::nullopt;
    }
    FileRefusal refusal;
    // The size limit keeps a huge file chosen by mistake from being read into memory.
    const std::optional<std::string> text =
        file_system::ReadWholeFile(ProfilePathOf(*chosen), kMaxPresetFileSize, refusal);
    if (!text) {
        ShowError(UiText(kImportFailed),
                  refusal_reason::ForRead(QDir::toNativeSeparators(*chosen), refusal.problem));
        return std::nullopt;
    }
    std::optional<std::string> name;
    // Only a real choice is put to the person. With one preset or none, name stays unset and the
    // conversion below decides what to do with the text.
    if (const std::vector<std::string> names = HandBrakePresetNames(*text); names.size() > 1) {
        QStringList items;
        for (const std::string& each : names) {
            items.append(Text(each));
        }
        const std::optional<int> choice =
            m_prompts.ChooseItem(m_owner, UiText(kChoosePreset), items);
        if (!choice) {
            return std::nullopt;
        }
        // The items were added in the order of names, so the chosen position fits both lists.
        name = names.at(static_cast<std::size_t>(*choice));
    }
    const HandBrakeImport imported = ProfileFromHandBrake(*text, name);
    if (!imported) {
        ShowError(UiText(kImportFailed),
                  refusal_reason::Explain(QDir::toNativeSeparators(*chosen),
                                          Text(HandBrakeNoteText(*imported.error))));
        return std::nullopt;
    }
    // Notes tell what the conversion dropped or altered; checks are warnings about fields of the
    // resulting profile. Both go into one notice, which offers no way back: the profile is
    // returned either way.
    if (!imported.notes.empty() || !imported.checks.empty()) {
        QStringList details;
        for (const HandBrakeNote& note : imported.notes) {
            details.append(Text(HandBrakeNoteText(note)));
        }
        for (const FieldWarning& warning : imported.checks) {
            details.append(PlacedWarningText(warning));
        }
        m_prompts.ShowNotice(m_owner, UiText(kImportChanges), details);
    }
    return imported.profile;
}

void CHandBrakeTransfer::ShowError(const QString& text, const QString& reason) {
    m_prompts.ShowError(m_owner, text, reason, ResourceText(string_ids::kErrorCaption));
}
