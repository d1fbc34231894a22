/*
 * Wraps each record of a parsed T-file in a clsShip and keeps two collections of those ships keyed
 * by the ship key: Ships in the parser's object order, UnsortedShips in file order. Load rebuilds
 * both from a clsTxtParser. CreateShip, MoveShip and RemoveShip keep both in step as records are
 * added, replaced or dropped.
 */
#include "ships/clsShipParser.h"

#include "ships/mdlShipValues.h"
#include "tfiles/clsTxtParser.h"

namespace {

const QString kSource = QStringLiteral("clsShipParser");

std::shared_ptr<clsShip> Wrap(const std::shared_ptr<clsTXTObject>& record) {
    auto ship = clsShip::Create();
    ship->Object = record;
    return ship;
}

} // namespace

bool clsShipParser::Load(const clsTxtParser& parser) {
    Ships.clear();
    UnsortedShips.clear();
    FileName.clear();
    // A ship whose sections cannot be built is listed all the same: its
    // Validate names what is wrong, and the other ships stay editable.
    for (const auto& record : parser.objects) {
        auto ship = Wrap(record);
        mdlShipValues::AddUnique(Ships, ship, ship->Key(), kSource);
        ship->LoadObjects();
    }
    FileName = parser.FileName;
    for (const auto& record : parser.UnsortedObjects)
        if (auto ship = Find(record->ID()))
            mdlShipValues::AddUnique(UnsortedShips, ship, ship->Key(), kSource);
    return true;
}

std::shared_ptr<clsShip> clsShipParser::Find(int32_t id) const {
    // Ships are keyed by ID followed by 'k'; a null result means no ship.
    return Ships.find(QString::number(id) + u'k');
}

std::shared_ptr<clsShip> clsShipParser::CreateShip(const std::shared_ptr<clsTXTObject>& record,
                                                   int filePlace) {
    auto ship = Wrap(record);
    mdlShipValues::AddUnique(Ships, ship, ship->Key(), kSource);
    mdlShipValues::AddUnique(UnsortedShips, ship, ship->Key(), kSource, filePlace + 1);
    return ship;
}

void clsShipParser::MoveShip(const clsTXTObject& from, const std::shared_ptr<clsTXTObject>& to,
                             int filePlace) {
    const std::shared_ptr<clsShip> ship = Find(from.ID());
    if (!ship)
        return;
    // The entries go out under the old record's key and come back under the new record's key.
    RemoveShip(from);
    ship->Object = to;
    mdlShipValues::AddUnique(Ships, ship, ship->Key(), kSource);
    mdlShipValues::AddUnique(UnsortedShips, ship, ship->Key(), kSource, filePlace + 1);
}

void clsShipParser::RemoveShip(const clsTXTObject& record) {
    Ships.remove(record.Key());
    UnsortedShips.remove(record.Key());
}
