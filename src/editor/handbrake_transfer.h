#pragma once

#include "profile/profile_settings.h"

#include <QString>
#include <optional>

class IUserPrompts;
class QWidget;

// HandBrake presets to and from the window: the preset file calvaro-profile handbrake
// prints, and a preset read into the pages. Every question goes through the prompts.
class CHandBrakeTransfer {
public:
    CHandBrakeTransfer(IUserPrompts& prompts, QWidget* owner)
        : m_prompts(prompts), m_owner(owner) {}

    // Shows what HandBrake cannot hold and asks whether to go on, then asks for a file
    // (.json added when missing) and before replacing one; writes the whole file or
    // nothing. True when it was written.
    bool Export(const ProfileSettings& profile, const QString& folder);
    // Asks for a preset file and, when it holds several, which preset; shows what the
    // reading dropped or changed. The profile, or nullopt when cancelled or refused.
    std::optional<ProfileSettings> Import(const QString& folder);

private:
    void ShowError(const QString& text, const QString& reason);

    IUserPrompts& m_prompts;
    QWidget* m_owner;
};
