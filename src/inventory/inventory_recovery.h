#pragma once

// Carries an inventory change (update after a job, restore) that a crash interrupted to its
// end, and tells the user so. Both programs run it at their start, holding the lock of the
// data folder, before they read the inventory.
void RecoverInventory();
