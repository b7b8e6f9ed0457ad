// The skin catalogue's reader on any bytes (see DataFileFuzzer.h).
#include "fuzz/DataFileFuzzer.h"

#include "game/persistence/SkinCatalogue.h"

// Runs ParseSkinCatalogue on the input and checks the row count, each skin's parts and the bot
// palette of an accepted catalogue; a refusal goes back as false, so CheckDataFile examines its
// message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckDataFile("skins.json", data, size, [](std::string_view text, std::string& error) {
        polytank::SkinCatalogue c;
        if (!polytank::ParseSkinCatalogue(text, "skins.json", c, error)) return false;
        // An empty catalogue breaks the check, so the parser has to refuse one.
        FUZZ_CHECK(c.rowCount() > 0 && c.rowCount() <= polytank::kMaxSkins, "skin count");
        for (const polytank::SkinDefinition* s : c.All())
            FUZZ_CHECK(!s->look.parts.empty() && s->look.parts.size() <= polytank::kMaxSkinParts,
                       "parts of a body");
        FUZZ_CHECK(!c.botPalette.empty() && c.botPalette.size() <= polytank::kMaxPaletteColours, "palette");
        return true;
    });
}
