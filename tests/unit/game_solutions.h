// A whole game of deal 3 by our FreeCell's keys, two per move (source, then
// target), found once by a search. The unit tests replay it through the
// rules, the Wine tests type it into the game, the end-to-end tests type it
// and then let Dealminder move on from "Game Over".
#pragma once

namespace game::testing {

inline constexpr char kDealThreeSolution[] =
    "5h15281a811b1c2da2c1b127721a1b2cb1a12a1ba2c21a3c3h8hbhcha12a1ba21a1hbh13"
    "a1152132525h2325351a1b1c2dc1b1a153565h7h366883d238866335681a861b681c862d"
    "c1b1a1683232283823365668d28643687486454h41461456416814744117147114864145"
    "4h156851641536516115165684611516636h6h31484h13535h31151h135331848h5h8h8h"
    "3h48831h181h343h81";

}  // namespace game::testing
