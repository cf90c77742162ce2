#pragma once
// The filling of the pick lists from the player base.

namespace kv {

// Refills the player base window's list and the people window's twenty pickers from the player base, row j
// standing for entry j. Chooses no row.
void popups();

}  // namespace kv
