/*
 * Turns a creative set's JSON document into settings, links and key bindings, or into nothing at
 * all if any part is at fault. Read opens the document and gives each section to its own function,
 * which writes over a struct that already holds defaults, so a key left out keeps its default. One
 * DataReader goes through every call: it gathers the fault, stops the list walks and learns which
 * keys belong to the format. That last part feeds the closing check for unknown keys, so each key
 * has to pass through the reader, even when it is absent.
 */
#include "content/creative/CreativeSetFile.h"

#include "content/data/DataReader.h"

#include <algorithm>
#include <iterator>

#include "tools/promo/CreativeManager.h"

namespace Game::Content {
namespace {

using engine::Json;
using Scripts::CreativeSettings;

// An enum written as its number, within [0, count).
template <typename E>
bool ReadEnum(DataReader& r, const Json& object, std::string_view key, const std::string& path, E& out, int count) {
    // Starts from the current value, so an absent key passes the range test and writes the default
    // back.
    int value = static_cast<int>(out);
    if (!r.Optional(object, key, path, value)) return false;
    // Checked before the cast, so no number outside the enum's range is stored. With a count of 3,
    // the value 3 is refused as "is 3, not 0 to 2". The count is given by the caller and has to
    // grow with the enum.
    if (value < 0 || value >= count)
        return r.Fail(DataReader::Join(path, key),
                      "is " + std::to_string(value) + ", not 0 to " + std::to_string(count - 1));
    out = static_cast<E>(value);
    return true;
}

// Euler angles [x, y, z] in degrees.
bool ReadRotation(DataReader& r, const Json& object, std::string_view key, const std::string& path,
                  engine::Quaternion& out) {
    // An absent rotation keeps the caller's default. The key is still named to the reader, as one
    // the format has.
    if (!object.contains(key)) {
        r.Known(object, key, path);
        return r.ok();
    }
    // Read into a local first, so a malformed rotation leaves the output as it was.
    engine::Vector3 euler;
    if (!r.Require(object, key, path, euler)) return false;
    out = engine::Quaternion::Euler(euler);
    return true;
}

// A list member: absent is an empty walk, present must be a list.
const Json* OptionalArray(DataReader& r, const Json& object, std::string_view key, const std::string& path) {
    // Null stands for both an absent list and one of the wrong type. Callers skip the walk either
    // way, and only r.ok() tells the two apart.
    if (!object.contains(key)) {
        r.Known(object, key, path);
        return nullptr;
    }
    return r.RequireArray(object, key, path);
}

// Finds a top-level section. Null means absent or not an object, and just the second is a fault.
// The pointer leads into the document, which must outlive its use.
const Json* Group(DataReader& r, const Json& doc, std::string_view key) {
    // Named before the search, so the section counts as known whether or not it is present.
    r.Known(doc, key, "");
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_object()) {
        r.Fail(std::string(key), "is not an object");
        return nullptr;
    }
    return &*it;
}

// The prefix p is the section's name as given to Group, and it places each fault in the document.
// Keep the two the same in this and the other section readers.
void ReadStart(DataReader& r, const Json& g, Scripts::CreativeStartSettings& s) {
    const std::string p = "start";
    // A count of 2 accepts 0 and 1 only.
    ReadEnum(r, g, "gameType", p, s.gameType, 2);
    r.Optional(g, "disableFirstTutorial", p, s.disableFirstTutorial);
    r.Optional(g, "disableArrows", p, s.disableArrows);
    r.Optional(g, "disableRewardedShow", p, s.disableRewardedShow);
    r.Optional(g, "earnMoneyAtStart", p, s.earnMoneyAtStart);
    ReadEnum(r, g, "rewardClaimType", p, s.rewardClaimType, 2);
    r.Optional(g, "zoneCompleteDuration", p, s.zoneCompleteDuration);
    r.Optional(g, "freeText", p, s.freeText);
    ReadEnum(r, g, "rewardShowType", p, s.rewardShowType, 2);
    if (const Json* list = OptionalArray(r, g, "showingRewards", p)) {
        // The r.ok() test ends the walk after the item that failed, here and in the other lists.
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const Json& e = (*list)[i];
            const std::string ep = DataReader::Index(DataReader::Join(p, "showingRewards"), i);
            Scripts::CreativeRewardGroup group;
            int type = static_cast<int>(group.rewardType);
            // The type is required in each entry; the delay may be left out and then keeps the
            // group's default.
            r.Require(e, "rewardType", ep, type);
            group.rewardType = static_cast<ZorvStudio::RemoteConfigs::RewardType>(type);
            r.Optional(e, "showDelay", ep, group.showDelay);
            // The entry is added even when one of its fields failed. That does no harm, because
            // Read throws the whole set away after a fault.
            s.showingRewards.push_back(group);
        }
    }
}

// Every value here is optional, so an empty section is valid and changes nothing.
void ReadGameplay(DataReader& r, const Json& g, Scripts::CreativeGameplaySettings& s) {
    const std::string p = "gameplay";
    r.Optional(g, "useBoxing", p, s.useBoxing);
    r.Optional(g, "showBuildingTutorial", p, s.showBuildingTutorial);
    r.Optional(g, "showSaucerTutorial", p, s.showSaucerTutorial);
    r.Optional(g, "showRewardCamera", p, s.showRewardCamera);
    r.Optional(g, "customItemValue", p, s.customItemValue);
    // Written in the file as three angles in degrees and stored as a quaternion.
    ReadRotation(r, g, "lightRotation", p, s.lightRotation);
    r.Optional(g, "itemValue", p, s.itemValue);
    r.Optional(g, "sendMoneyToBuilding", p, s.sendMoneyToBuilding);
    r.Optional(g, "moneyJumpPower", p, s.moneyJumpPower);
    r.Optional(g, "moneyJumpDuration", p, s.moneyJumpDuration);
    r.Optional(g, "producerProduceDuration", p, s.producerProduceDuration);
    r.Optional(g, "buildingSpendDuration", p, s.buildingSpendDuration);
    r.Optional(g, "dropZoneStartDuration", p, s.dropZoneStartDuration);
    r.Optional(g, "earnMoneyAmount", p, s.earnMoneyAmount);
    r.Optional(g, "targetFPS", p, s.targetFPS);
}

void ReadMachine(DataReader& r, const Json& g, Scripts::CreativeMachineSettings& s) {
    const std::string p = "machine";
    // Accepts 0 to 2.
    ReadEnum(r, g, "resourceType", p, s.resourceType, 3);
    r.Optional(g, "speed", p, s.speed);
    r.Optional(g, "spawnDuration", p, s.spawnDuration);
    r.Optional(g, "itemScale", p, s.itemScale);
    r.Optional(g, "itemPositionOffset", p, s.itemPositionOffset);
    r.Optional(g, "itemRotateOffset", p, s.itemRotateOffset);
    r.Optional(g, "tileOffset", p, s.tileOffset);
    r.Optional(g, "itemSpeedMultiplier", p, s.itemSpeedMultiplier);
    r.Optional(g, "rotateW", p, s.rotateW);
}

void ReadPlayer(DataReader& r, const Json& g, Scripts::CreativePlayerSettings& s) {
    const std::string p = "player";
    r.Optional(g, "moveSpeed", p, s.moveSpeed);
    r.Optional(g, "stackDuration", p, s.stackDuration);
    r.Optional(g, "stackCapacity", p, s.stackCapacity);
    // The two ranges differ: model types run from 0 to 4 and vehicle types from 0 to 3.
    ReadEnum(r, g, "modelType", p, s.modelType, 5);
    ReadEnum(r, g, "vehicleType", p, s.vehicleType, 4);
    r.Optional(g, "hideMax", p, s.hideMax);
}

void ReadCustomers(DataReader& r, const Json& g, Scripts::CreativeCustomerSettings& s) {
    const std::string p = "customers";
    r.Optional(g, "customCollect", p, s.customCollect);
    if (const Json* list = OptionalArray(r, g, "customerValues", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const Json& e = (*list)[i];
            const std::string ep = DataReader::Index(DataReader::Join(p, "customerValues"), i);
            Scripts::CreativeCustomerValues values;
            // The id is required, unlike the other customer values.
            r.Require(e, "id", ep, values.id);
            ReadEnum(r, e, "type", ep, values.type, 4);
            r.Optional(e, "moveSpeed", ep, values.moveSpeed);
            r.Optional(e, "distance", ep, values.distance);
            s.customerValues.push_back(values);
        }
    }
}

// Reads single values and two lists, one of which has a further list inside each entry. The order
// of the reads does not affect the result, since each key is looked up by name.
void ReadUI(DataReader& r, const Json& g, Scripts::Managers::CreativeUISettings& s) {
    const std::string p = "UI";
    r.Optional(g, "isClickerUIActive", p, s.isClickerUIActive);
    r.Optional(g, "disableMainCanvases", p, s.disableMainCanvases);
    if (const Json* list = OptionalArray(r, g, "canvasGroups", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const std::string ep = DataReader::Index(DataReader::Join(p, "canvasGroups"), i);
            Scripts::Managers::CreativeCanvasGroup group;
            // A group has to be named; whether it is active may be left to the default.
            r.Require((*list)[i], "name", ep, group.name);
            r.Optional((*list)[i], "isActive", ep, group.isActive);
            s.canvasGroups.push_back(group);
        }
    }
    r.Optional(g, "disableSendMoneyToUI", p, s.disableSendMoneyToUI);
    r.Optional(g, "moneyUI", p, s.moneyUI);
    r.Optional(g, "creativeMoneyOffset", p, s.creativeMoneyOffset);
    ReadEnum(r, g, "joystickType", p, s.joystickType, 3);
    r.Optional(g, "staticJoystickOffset", p, s.staticJoystickOffset);
    r.Optional(g, "staticJoystickSize", p, s.staticJoystickSize);
    r.Optional(g, "joystickHandType", p, s.joystickHandType);
    r.Optional(g, "handSize", p, s.handSize);
    r.Optional(g, "handScaleValue", p, s.handScaleValue);
    r.Optional(g, "handScaleDuration", p, s.handScaleDuration);
    r.Optional(g, "handOffset", p, s.handOffset);
    r.Optional(g, "followerHandType", p, s.followerHandType);
    r.Optional(g, "useSmoothFollow", p, s.useSmoothFollow);
    r.Optional(g, "followSpeed", p, s.followSpeed);
    r.Optional(g, "followerScale", p, s.followerScale);
    r.Optional(g, "followerOffset", p, s.followerOffset);
    if (const Json* list = OptionalArray(r, g, "buttonData", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const Json& e = (*list)[i];
            const std::string ep = DataReader::Index(DataReader::Join(p, "buttonData"), i);
            Scripts::Managers::CreativeButtonData data;
            ReadEnum(r, e, "buttonType", ep, data.buttonType, 3);
            // A list within a list entry: its paths are built on the button's own path, so a fault
            // names both the button and the upgrade. A button without upgrades is still added,
            // with an empty list.
            if (const Json* ups = OptionalArray(r, e, "upgrades", ep)) {
                for (size_t k = 0; k < ups->size() && r.ok(); ++k) {
                    const std::string up = DataReader::Index(DataReader::Join(ep, "upgrades"), k);
                    Scripts::Managers::CreativeButtonUpgrade upgrade;
                    // An upgrade must state its cost, while its value may be left out.
                    r.Require((*ups)[k], "cost", up, upgrade.cost);
                    r.Optional((*ups)[k], "value", up, upgrade.value);
                    data.upgrades.push_back(upgrade);
                }
            }
            r.Optional(e, "isDisabled", ep, data.isDisabled);
            r.Optional(e, "topText", ep, data.topText);
            r.Optional(e, "soundName", ep, data.soundName);
            r.Optional(e, "soundVolume", ep, data.soundVolume);
            s.buttonData.push_back(data);
        }
    }
    r.Optional(g, "layoutSpacing", p, s.layoutSpacing);
    r.Optional(g, "buttonScale", p, s.buttonScale);
    r.Optional(g, "clickScaleValue", p, s.clickScaleValue);
    r.Optional(g, "clickScaleDuration", p, s.clickScaleDuration);
    r.Optional(g, "currencyType", p, s.currencyType);
}

// Used for each entry of the camera list and for the single switch camera, so the caller passes
// the path. Everything is optional, the id included.
void ReadCameraValues(DataReader& r, const Json& e, const std::string& ep, Scripts::CreativeCameraValues& v) {
    r.Optional(e, "id", ep, v.id);
    r.Optional(e, "isOrtho", ep, v.isOrtho);
    r.Optional(e, "orthoSize", ep, v.orthoSize);
    ReadRotation(r, e, "rotation", ep, v.rotation);
    r.Optional(e, "followOffset", ep, v.followOffset);
}

void ReadCamera(DataReader& r, const Json& g, Scripts::CreativeCameraSettings& s) {
    const std::string p = "camera";
    r.Optional(g, "cameraType", p, s.cameraType);
    if (const Json* list = OptionalArray(r, g, "cameraValues", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            Scripts::CreativeCameraValues values;
            ReadCameraValues(r, (*list)[i], DataReader::Index(DataReader::Join(p, "cameraValues"), i), values);
            s.cameraValues.push_back(values);
        }
    }
    // A single nested object, not a list. Without it the switch camera keeps its defaults.
    if (g.contains("switchCamValue"))
        ReadCameraValues(r, g["switchCamValue"], DataReader::Join(p, "switchCamValue"), s.switchCamValue);
    // The lines above reach into the object directly, so the reader has not been told of this key.
    // Without this call a file that uses it would be refused for an unknown key.
    r.Known(g, "switchCamValue", p);
    r.Optional(g, "blendTime", p, s.blendTime);
}

void ReadSound(DataReader& r, const Json& g, Scripts::CreativeSoundSettings& s) {
    const std::string p = "sound";
    if (const Json* list = OptionalArray(r, g, "soundGroups", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const Json& e = (*list)[i];
            const std::string ep = DataReader::Index(DataReader::Join(p, "soundGroups"), i);
            Scripts::CreativeSoundGroup group;
            ReadEnum(r, e, "type", ep, group.type, 2);
            // The file lists names only, so they are read as strings and then made into clips.
            std::vector<std::string> names;
            r.Optional(e, "sounds", ep, names);
            // Each clip is created with a length of half a second. The names are moved out, so the
            // vector must not be read afterwards.
            for (std::string& name : names) group.sounds.push_back(engine::AudioClip::Create(std::move(name), 0.5f));
            r.Optional(e, "soundIndex", ep, group.soundIndex);
            r.Optional(e, "soundVolume", ep, group.soundVolume);
            r.Optional(e, "lockDuration", ep, group.lockDuration);
            s.soundGroups.push_back(std::move(group));
        }
    }
    r.Optional(g, "useMainMusic", p, s.useMainMusic);
    r.Optional(g, "useSaucerSleepSound", p, s.useSaucerSleepSound);
}

void ReadOther(DataReader& r, const Json& g, Scripts::CreativeOtherSettings& s) {
    const std::string p = "other";
    r.Optional(g, "applyValuesWithDelay", p, s.applyValuesWithDelay);
    r.Optional(g, "buildingOpenDelay", p, s.buildingOpenDelay);
    r.Optional(g, "machineItemJumpDuration", p, s.machineItemJumpDuration);
    r.Optional(g, "itemAddAmount", p, s.itemAddAmount);
    // A field of this section, separate from the top-level list of the same name that ReadKeys
    // handles.
    r.Optional(g, "keyBindings", p, s.keyBindings);
}

// Reads a top-level list, so its path has no section in front.
void ReadKeys(DataReader& r, const Json& doc, std::vector<CreativeKeyEntry>& out) {
    const Json* list = OptionalArray(r, doc, "keyBindings", "");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& e = (*list)[i];
        const std::string ep = DataReader::Index("keyBindings", i);
        CreativeKeyEntry entry;
        // The name is tested only when it was read, so a missing key gives one fault and not a
        // second about an empty name.
        if (r.Require(e, "key", ep, entry.key) && !Scripts::KeyFromName(entry.key))
            r.Fail(DataReader::Join(ep, "key"), "names no key (\"" + entry.key + "\")");
        // An action must be one of kCreativeActions. A new action has to be added there before a
        // file can use it.
        if (r.Require(e, "action", ep, entry.action) &&
            std::find(std::begin(kCreativeActions), std::end(kCreativeActions), entry.action) ==
                std::end(kCreativeActions))
            r.Fail(DataReader::Join(ep, "action"), "names no action (\"" + entry.action + "\")");
        r.Optional(e, "argument", ep, entry.argument);
        r.Optional(e, "info", ep, entry.info);
        out.push_back(std::move(entry));
    }
}

// Collects the links as they are written. The names are not looked up here, so one that matches no
// object passes this read.
void ReadLinks(DataReader& r, const Json& g, CreativeSetLinks& links) {
    const std::string p = "links";
    // A list of lists: [[a, b], [c]] becomes two groups, the first with two entries and the second
    // with one.
    if (const Json* list = OptionalArray(r, g, "buildingGroups", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const std::string gp = DataReader::Index(DataReader::Join(p, "buildingGroups"), i);
            // An inner list has no key of its own, so OptionalArray cannot check it and the test
            // is made here. It must come before the inner walk, which indexes by position.
            if (!(*list)[i].is_array()) {
                r.Fail(gp, "is not a list");
                break;
            }
            std::vector<CreativeGroupEntry> group;
            for (size_t k = 0; k < (*list)[i].size() && r.ok(); ++k) {
                const std::string ep = DataReader::Index(gp, k);
                CreativeGroupEntry entry;
                r.Require((*list)[i][k], "building", ep, entry.building);
                r.Optional((*list)[i][k], "delay", ep, entry.delay);
                group.push_back(std::move(entry));
            }
            // An empty inner list still adds an empty group, so the group numbers stay in step
            // with the file.
            links.buildingGroups.push_back(std::move(group));
        }
    }
    r.Optional(g, "outputStorages", p, links.outputStorages);
    if (const Json* list = OptionalArray(r, g, "jumpPairs", p)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const std::string ep = DataReader::Index(DataReader::Join(p, "jumpPairs"), i);
            CreativeJumpEntry pair;
            // A pair needs both ends; neither has a default.
            r.Require((*list)[i], "output", ep, pair.output);
            r.Require((*list)[i], "input", ep, pair.input);
            links.jumpPairs.push_back(std::move(pair));
        }
    }
}

}  // namespace

std::optional<CreativeSetData> CreativeSetFile::Read(const std::string& path, std::string* error) {
    DataReader r(path);
    std::optional<Json> doc = r.Open();
    CreativeSetData data;
    // When the document cannot be opened the sections are skipped, and the test of r.ok() below
    // decides the result.
    if (doc) {
        CreativeSettings& s = data.settings;
        // Each section stands alone and may be left out, which keeps its defaults.
        if (const Json* g = Group(r, *doc, "start")) ReadStart(r, *g, s.start);
        if (const Json* g = Group(r, *doc, "gameplay")) ReadGameplay(r, *g, s.gameplay);
        if (const Json* g = Group(r, *doc, "machine")) ReadMachine(r, *g, s.machine);
        if (const Json* g = Group(r, *doc, "player")) ReadPlayer(r, *g, s.player);
        if (const Json* g = Group(r, *doc, "customers")) ReadCustomers(r, *g, s.customers);
        if (const Json* g = Group(r, *doc, "UI")) ReadUI(r, *g, s.UI);
        if (const Json* g = Group(r, *doc, "camera")) ReadCamera(r, *g, s.camera);
        if (const Json* g = Group(r, *doc, "sound")) ReadSound(r, *g, s.sound);
        if (const Json* g = Group(r, *doc, "other")) ReadOther(r, *g, s.other);
        if (const Json* g = Group(r, *doc, "links")) ReadLinks(r, *g, data.links);
        ReadKeys(r, *doc, data.keyBindings);
        // Has to stay after every read above: a key that has not yet been named to the reader
        // would be refused as unknown. A new setting therefore needs its read placed before this
        // line.
        r.RefuseUnknownKeys();
    }
    // Any fault, even in the last key, discards everything that was read, so callers never get a
    // partly filled set.
    if (r.ok()) return data;
    // The text is copied out only for a caller that passed somewhere to put it; on success it is
    // left untouched.
    if (error) *error = r.error();  // the reader logged it
    return std::nullopt;
}

}  // namespace Game::Content
