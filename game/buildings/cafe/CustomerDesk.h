#pragma once
// A café table: pizzas dropped into its input are handed, newest first, to the seats whose
// customer waits. The party table also counts the pizzas it serves.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/storages/InputStorage.h"

namespace Game::Scripts {

class Plate;

class CustomerDesk : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<Plate>> plates;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> inputStorage;
    engine::Ref<engine::TextMeshProUGUI> capacityText;
    engine::Event<> onSplit;
    engine::Event<> onStart;

    void Start() override;
    // Ordinary tables: every seat is offered to the café customer manager.
    void AddAvailablePlates();
    // The party table: the seats know their table but are not offered.
    void InitPartyPlates();
    // One visit of every seat from the current index; each waiting seat gets the newest pizza.
    void TryToSplit();
    void AddSplitAmount();
    void SetPartyRemoteMaxAmount();
    void ResetSplitAmount();

    int index() const { return _index; }
    int maxAmount() const { return _maxAmount; }
    int splitAmount() const { return _splitAmount; }

private:
    void WriteCounter();

    engine::Ref<engine::Behaviour> _cafeCustomerManager;
    int _index = 0;
    int _count = 0;
    int _maxAmount = 0;
    int _splitAmount = 0;
};

}  // namespace Game::Scripts
