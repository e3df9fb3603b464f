#pragma once

namespace tavrin {

void registerStationeryScreens();

} // namespace tavrin
