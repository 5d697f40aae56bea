// A preferences file as found at start-up: any content gives values or defaults, and a change
// afterwards is stored and reads back.
#include "FuzzTarget.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/Prefs.h"

MOTEL_FUZZ_TARGET(Prefs) {
    const std::string dir = fuzz::FreshDataDir();
    engine::files::AtomicWrite(dir + "/prefs.json", std::span<const uint8_t>(data, size));
    engine::Prefs::Reload();
    engine::Prefs::GetInt("Sound", 1);
    engine::Prefs::GetFloat("Sensitivity", 1);
    engine::Prefs::GetString("PlayerProfile");
    engine::Prefs::SetInt("Music", 0);
    engine::Prefs::Reload();
    MOTEL_FUZZ_CHECK(engine::Prefs::GetInt("Music", 1) == 0);
}
