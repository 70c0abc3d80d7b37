// Our designer files of any bytes, through the readers the level's build uses: the layout, the
// catalogue and the staff table. Input: one byte choosing the reader, then the file's bytes.
#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"
#include "content/ui/StaffScreens.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const auto file = fuzz::FreshScratch() / "data.json";
    fuzz::WriteFile(file, fuzz::Text(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0:
            if (auto layout = Game::Content::LevelLayout::Load(file.string())) layout->Find("Player");
            break;
        case 1:
            if (auto catalogue = Game::Content::LevelCatalogue::Load(file.string())) {
                catalogue->Building("DoughTable");
                catalogue->Worker("Worker");
            }
            break;
        default:
            Game::Content::Ui::StaffData::Load(file.string());
            break;
    }
    return 0;
}
