// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's tables: believable numbers put into the grids as a user would type
// them, then stored by the program's own table writers.
#include "demo_image.h"

#include "settings/settings_file.h"
#include "tables/table_set.h"
#include "tables/layouts.h"

#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quill::demo {
namespace {

using tables::Form;
using tables::TableKind;

// One demo weapon; weaponValue maps each member to a field name of the weapons table.
struct Weapon {
    int fireType; // 0 melee, 1 instant hit, 2 projectile, 3 area effect
    double range;
    int firingRate;
    int reload;
    int ammunition;
    int damage;
    double speed;
    double radius;
    double lifeSpan;
    double spread;
    int slot;
};

// Eleven weapons; records past the eleventh reuse them from the start.
constexpr Weapon kWeapons[] = {
    {0, 1.5, 250, 0, 0, 8, 0.0, 0.0, 0.0, 0.0, 0},        // fists
    {0, 1.8, 300, 0, 0, 21, 0.0, 0.0, 0.0, 0.0, 1},       // knife
    {0, 2.0, 400, 0, 0, 21, 0.0, 0.0, 0.0, 0.0, 1},       // bat
    {1, 30.0, 300, 800, 17, 25, 0.0, 0.0, 0.0, 0.0, 2},   // pistol
    {1, 30.0, 80, 1200, 30, 20, 0.0, 0.0, 0.0, 1.0, 4},   // sub-machine gun
    {1, 20.0, 600, 1000, 8, 40, 0.0, 0.0, 0.0, 4.0, 3},   // shotgun
    {1, 60.0, 120, 1500, 30, 35, 0.0, 0.0, 0.0, 0.5, 5},  // assault rifle
    {1, 100.0, 1200, 1400, 1, 125, 0.0, 0.0, 0.0, 0.0, 6}, // sniper rifle
    {2, 55.0, 1000, 1500, 1, 75, 1.2, 6.0, 2000.0, 0.0, 7}, // rocket launcher
    {3, 5.1, 50, 0, 500, 25, 0.6, 0.5, 800.0, 0.3, 7},    // flame thrower
    {2, 30.0, 600, 0, 1, 75, 0.3, 6.0, 2500.0, 0.0, 8},   // grenade
};

// Vehicle classes: mass, turn mass, traction, top speed, acceleration, braking, steering lock.
struct Vehicle {
    double mass, turnMass, traction, topSpeed, acceleration, braking, steeringLock;
};

// Six vehicle classes, reused in turn by handlingValue.
constexpr Vehicle kVehicles[] = {
    {1500.0, 3500.0, 0.75, 160.0, 25.0, 8.0, 35.0},  // saloon
    {1200.0, 2500.0, 0.85, 200.0, 30.0, 10.0, 30.0}, // sports car
    {3500.0, 8000.0, 0.65, 120.0, 15.0, 5.0, 30.0},  // van
    {8000.0, 25000.0, 0.6, 100.0, 10.0, 4.0, 25.0},  // truck
    {400.0, 200.0, 1.2, 170.0, 35.0, 12.0, 38.0},    // bike
    {2200.0, 6000.0, 0.7, 150.0, 20.0, 7.0, 33.0},   // police car
};

// Names for column 0 of the particle grid, given out by listName.
constexpr std::string_view kParticles[] = {
    "SPARK", "SPARK_SMALL", "WATER_SPARK", "WHEEL_DIRT", "SAND", "WHEEL_WATER", "BLOOD", "BLOOD_SMALL",
    "BLOOD_SPURT", "DEBRIS", "DEBRIS2", "WATER", "FLAME", "FIREBALL", "GUNFLASH", "GUNFLASH_NOANIM",
    "GUNSMOKE", "GUNSMOKE2", "SMOKE", "SMOKE_SLOWMOTION", "GARAGEPAINT_SPRAY", "SHARD", "SPLASH", "CARFLAME",
    "STEAM", "STEAM2", "STEAM_NY", "ENGINE_STEAM", "RAINDROP", "RAINDROP_SMALL", "RAIN_SPLASH",
    "RAIN_SPLASHUP", "WATERSPRAY", "EXPLOSION_MEDIUM", "EXPLOSION_LARGE", "CAR_SPLASH", "BOAT_WAKE",
};

// Names for column 0 of the pedstats grid, given out by listName.
constexpr std::string_view kPedstats[] = {
    "STAT_PLAYER", "STAT_COP", "STAT_MEDIC", "STAT_FIREMAN", "STAT_GANG1", "STAT_GANG2", "STAT_GANG3",
    "STAT_GANG4", "STAT_GANG5", "STAT_GANG6", "STAT_GANG7", "STAT_STREET_GUY", "STAT_SUIT_GUY",
    "STAT_SENSIBLE_GUY", "STAT_GEEK_GUY", "STAT_OLD_GUY", "STAT_TOUGH_GUY", "STAT_STREET_GIRL",
    "STAT_SUIT_GIRL", "STAT_SENSIBLE_GIRL", "STAT_GEEK_GIRL", "STAT_OLD_GIRL", "STAT_TOUGH_GIRL",
    "STAT_TRAMP_MALE", "STAT_TRAMP_FEMALE", "STAT_TOURIST", "STAT_PROSTITUTE", "STAT_CRIMINAL",
    "STAT_BUSKER", "STAT_TAXIDRIVER", "STAT_PSYCHO", "STAT_STEWARD", "STAT_SPORTSFAN", "STAT_SHOPPER",
    "STAT_OLDSHOPPER", "STAT_BEACH_GUY", "STAT_BEACH_GIRL", "STAT_SKATER", "STAT_BODYGUARD",
    "STAT_WORKER", "STAT_BIKER", "STAT_DRIVER",
};

// A name from `list` for record `record`; past its end the names repeat with a number.
std::string listName(std::span<const std::string_view> list, std::uint32_t record)
{
    // The list must not be empty. With the 37 particle names, record 3 gives "WHEEL_DIRT" and
    // record 40 gives 40 % 37 = 3 with the suffix 40 / 37 + 1 = 2, so "WHEEL_DIRT2".
    std::string name(list[record % list.size()]);
    if (record >= list.size())
        name += std::to_string(record / list.size() + 1);
    return name;
}

// dwType is the record number itself. Melee weapons get a zero fire offset and all others 0.2 and
// 0.15. Any other field gives nullopt, so fillGrid leaves its cell as it was read.
std::optional<double> weaponValue(std::string_view field, std::uint32_t record)
{
    const Weapon& w = kWeapons[record % std::size(kWeapons)];
    if (field == "dwType") return record;
    if (field == "iFireType") return w.fireType;
    if (field == "fRange") return w.range;
    if (field == "iFiringRate") return w.firingRate;
    if (field == "iReload") return w.reload;
    if (field == "iAmountOfAmmunition") return w.ammunition;
    if (field == "iDamage") return w.damage;
    if (field == "fSpeed") return w.speed;
    if (field == "fRadius") return w.radius;
    if (field == "fLifeSpan") return w.lifeSpan;
    if (field == "fSpread") return w.spread;
    if (field == "vFireOffset_x") return w.fireType == 0 ? 0.0 : 0.2;
    if (field == "vFireOffset_z") return w.fireType == 0 ? 0.0 : 0.15;
    if (field == "dwweapon_slot") return w.slot;
    return std::nullopt;
}

// The handling fields carry no names of their own; the first ones hold what a
// handling entry usually starts with.
std::optional<double> handlingValue(std::string_view field, std::uint32_t record)
{
    const Vehicle& v = kVehicles[record % std::size(kVehicles)];
    // Each full pass over the six vehicles adds 5 percent to both masses, over a cycle of four
    // passes. Record 7 is the sports car with 7 / 6 % 4 = 1, so 1.05 and a mass of 1260; record 24
    // gives 24 / 6 % 4 = 0 and the plain masses again.
    const double heavier = 1.0 + 0.05 * (record / std::size(kVehicles) % 4);
    if (field == "_f4") return v.mass * heavier;
    if (field == "_f8") return v.turnMass * heavier;
    if (field == "_fC") return 2.0;
    if (field == "_f14") return v.traction;
    if (field == "_f18") return 0.8;
    if (field == "_f1C") return 0.5;
    if (field == "_f20") return v.topSpeed;
    if (field == "_f24") return v.acceleration;
    if (field == "_f28") return v.braking;
    if (field == "_f2C") return 0.5;
    if (field == "_f34") return v.steeringLock;
    return std::nullopt;
}

std::optional<double> particleValue(std::string_view field, std::uint32_t record)
{
    // Five kinds in turn. Record 7 is kind 2, giving fCreateRange 20 and fGravitAccel -0.002; only
    // kind 2 gets a negative gravity.
    const int kind = static_cast<int>(record % 5);
    if (field == "dwID") return record;
    if (field == "fCreateRange") return 10.0 + 5.0 * kind;
    if (field == "fDefInitRadius") return 0.1 + 0.05 * kind;
    if (field == "fExpRate") return 0.02 * kind;
    if (field == "wFadeTime") return 1000 + 250 * kind;
    if (field == "wInitInten") return 255;
    if (field == "wFadeAmount") return 5 + kind;
    if (field == "bFinalAnimFr") return 3;
    if (field == "wAnimSpeed") return 100;
    if (field == "fGravitAccel") return kind == 2 ? -0.002 : 0.001 * kind;
    if (field == "iDefLifeSpan") return 1000 + 500 * kind;
    if (field == "fPosRandomError") return 0.1;
    if (field == "fVelRandomError") return 0.05;
    // Either spelling of a colour field gets the same value.
    if (field == "bColourR" || field == "ColourR") return 200 - 30 * kind;
    if (field == "bColourG" || field == "ColourG") return 150 + 20 * kind;
    if (field == "wColourB" || field == "ColourB") return 100 + 30 * kind;
    if (field == "fStretchTexX" || field == "fStretchTexY") return 1.0;
    if (field == "fWindFactor") return 0.5;
    return std::nullopt;
}

std::optional<double> pedstatsValue(std::string_view field, std::uint32_t record)
{
    // Seven kinds in turn. btStatFlags sets a single bit chosen by kind % 4: kind 5 gives 1 << 1 =
    // 2. btTemper falls from 80 to 20 as btFear rises from 0 to 60.
    const int kind = static_cast<int>(record % 7);
    if (field == "iNumber") return record;
    if (field == "fFleeDistance") return 15.0 + 5.0 * kind;
    if (field == "fHeadingChangeRate") return 1.0 + 0.5 * (kind % 3);
    if (field == "btFear") return 10 * kind;
    if (field == "btTemper") return 80 - 10 * kind;
    if (field == "btLawfullness") return 20 + 10 * kind;
    if (field == "fAttackStrength") return 1.0 + 0.1 * kind;
    if (field == "fDefendWeakness") return 1.0 - 0.05 * kind;
    if (field == "btStatFlags") return 1 << (kind % 4);
    return std::nullopt;
}

// A table kind with no case here gets no values, and its grid keeps what was read from the image.
std::optional<double> demoValue(TableKind kind, std::string_view field, std::uint32_t record)
{
    switch (kind) {
    case TableKind::Handling: return handlingValue(field, record);
    case TableKind::Weapons: return weaponValue(field, record);
    case TableKind::Particle: return particleValue(field, record);
    case TableKind::Pedstats: return pedstatsValue(field, record);
    }
    return std::nullopt;
}

// The value as a user types it into a cell of this form.
std::string cellText(Form form, double value)
{
    // Float columns get three decimals, so 0.3 becomes "0.300". Other forms are cut toward zero by
    // the cast, so a mass of 1260.0 becomes "1260".
    char text[32];
    if (form == Form::Float)
        std::snprintf(text, sizeof text, "%.3f", value);
    else
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

// Record r goes to grid row r + 1, and layout column c to grid column c + 1. Column 0 holds a name
// only for the particle and pedstats tables.
void fillGrid(const tables::TableLayout& layout, tables::Grid& grid)
{
    for (std::uint32_t record = 0; record < layout.recordCount; ++record) {
        const int row = static_cast<int>(record) + 1;
        if (layout.kind == TableKind::Particle)
            grid.setText(0, row, listName(kParticles, record));
        else if (layout.kind == TableKind::Pedstats)
            grid.setText(0, row, listName(kPedstats, record));
        for (std::size_t c = 0; c < layout.columns.size(); ++c) {
            const tables::Column& column = layout.columns[c];
            if (const auto value = demoValue(layout.kind, column.field, record))
                grid.setText(static_cast<int>(c) + 1, row, cellText(column.form, *value));
        }
    }
}

} // namespace

// The grids are first filled from the image's own tables and then overwritten cell by cell. Cells
// without a demo value therefore keep the numbers already in the image when the writers store
// everything back.
void writeDemoTables(std::vector<std::uint8_t>& image, dtz::WorkMode mode)
{
    const tables::Game game = tables::gameOf(mode);
    const settings::SettingsFile settings;
    tables::TableSet grids(settings);
    tables::readGameTables(grids, {image, mode, settings});
    for (const TableKind kind : tables::kTableKinds)
        fillGrid(tables::tableLayout(kind, game), grids.grid(kind, game));

    // The stream takes over the image's buffer, so `image` must not be used until the release
    // below gives the bytes back.
    dtz::ByteStream stream(std::move(image));
    tables::WriteCheck check;
    tables::WriterContext context{stream, mode, check};
    tables::writeGameTables(grids, context, {});
    image = stream.release();
    // `check` reports whether the writers stored every cell. When they did not, this throws, and
    // `image` already holds the written bytes at that point.
    if (!check.allWritten)
        throw std::logic_error("a demo table cell does not parse");
}

} // namespace quill::demo
