/*
 * Fills the shared lookup tables that turn a map's type, subtype, attribute and gate codes into
 * names, captions and T-file names. Each table is built with its lowest index first, so the
 * header's ranges follow from that value and the count of entries. InitGalaxyTables assigns every
 * table anew and must run before any lookup; IsDefinedType and IsOnGrid answer from the tables and
 * the fixed grid.
 */
#include "galaxy/mdlZorvGalaxy.h"

#include "tfiles/FieldTable.h"

namespace mdlZorvGalaxy {

// These are empty until InitGalaxyTables fills them.
TextTable GalObjectTypeNames;
TextTable GalSubObjectNames;
TextTable GalTypeTFiles;
platform::BoundedArray<int32_t> GalTypeTFileKinds;
TextTable AsteroidTypeNames;
TextTable GalAttrNames;
TextTable GalAttrCaptions;
TextTable GateIDNames;

void InitGalaxyTables() {
    // The index is the "t" code from 1. The empty names at 19 and 22 are the gaps that
    // IsDefinedType refuses.
    GalObjectTypeNames =
        TextTable(1, {"Sector", "Background", "Sun",    "Planet",   "Dock",       "Factory",
                      "Ship",   "Laser",      "Shield", "Missiles", "Ware E",     "Ware N",
                      "Ware B", "Ware F",     "Ware M", "Ware T",   "Asteroid",   "Gate",
                      "",       "Special",    "Nebula", "",         "Sub objects"});
    GalSubObjectNames =
        TextTable(1, {"Shieds", "Lasers", "", "Upgrades", "Docked ships", "Primary resources",
                      "Product", "Secondary resources", "Flying ships"});
    // Only the listed types get a base name. The others in 0..21, such as sectors (1) and
    // backgrounds (2), are left empty, and TFileOfType treats an empty name as no file.
    GalTypeTFiles = tfiles::FieldTable(0, 21,
                                       {{3, "TSuns"},
                                        {4, "TPlanets"},
                                        {5, "TDocks"},
                                        {6, "TFactories"},
                                        {7, "TShips"},
                                        {8, "TLaser"},
                                        {9, "TShields"},
                                        {10, "TRockets"},
                                        {11, "TWareE"},
                                        {12, "TWareN"},
                                        {13, "TWareB"},
                                        {14, "TWareF"},
                                        {15, "TWareM"},
                                        {16, "TWareT"},
                                        {17, "TAsteroids"},
                                        {18, "TGates"},
                                        {20, "TSpecial"},
                                        {21, "TNebula"}});
    // Docks 10, factories 7, ships 1, lasers 3, the six wares 6; no panel 0.
    GalTypeTFileKinds = platform::BoundedArray<int32_t>(
        1, {0, 0, 0, 0, 10, 7, 1, 3, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0, 0});
    AsteroidTypeNames = TextTable(0, {"Ore", "Silicon", "Ice"});
    // GalAttrNames and GalAttrCaptions are read at the same index: 7 pairs "r" with "Race", and 8
    // pairs "n" with "Description/Amount".
    GalAttrNames =
        TextTable(0, {"id", "t",   "s",    "x",  "y",  "z",       "color", "r",  "n",  "a",  "b",
                      "g",  "gid", "gtid", "gx", "gy", "aamount", "atype", "ff", "fc", "fn", "m"});
    GalAttrCaptions = TextTable(0, {"ID",
                                    "Type",
                                    "Subtype",
                                    "X",
                                    "Y",
                                    "Z",
                                    "Color",
                                    "Race",
                                    "Description/Amount",
                                    "Rotation - alpha",
                                    "Rotation - beta",
                                    "Rotation - gamma",
                                    "Gate - ID",
                                    "Gate - target gate ID",
                                    "Gate - target sector X",
                                    "Gate - target sector Y",
                                    "Asteroid - resource amount",
                                    "Asteroid - type",
                                    "Sector - fog far",
                                    "Sector - fog near",
                                    "Sector - fog close",
                                    "Sector - music"});
    // The table starts at -1, so a "gid" of -1 reads "-1", 0 reads "1A" and 5 reads "3B".
    GateIDNames = TextTable(-1, {"-1", "1A", "1B", "2A", "2B", "3A", "3B"});
}

bool IsDefinedType(int32_t type) {
    // contains tests the index first, so a type outside 1..23 is refused before the table is read.
    return GalObjectTypeNames.contains(type) && !GalObjectTypeNames[type].isEmpty();
}

bool IsOnGrid(int32_t x, int32_t y) {
    constexpr int32_t kColumns = 20;
    constexpr int32_t kRows = 15;
    // Columns run 0..19 and rows 0..14: (19, 14) is on the grid, but (20, 0) and (0, -1) are not.
    return x >= 0 && x < kColumns && y >= 0 && y < kRows;
}

} // namespace mdlZorvGalaxy
