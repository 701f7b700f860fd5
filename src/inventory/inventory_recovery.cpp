/*
 * Rolls the data folder's journal forward, touching only names that IsInventoryFileName accepts,
 * then reports the result in a message box. Nothing is shown when there was nothing to do, an
 * information message when a change was completed, and a warning when it failed or the journal was
 * damaged.
 */
#include "inventory/inventory_recovery.h"

#include "core/journal.h"
#include "core/platform.h"
#include "core/texts.h"
#include "inventory/file_names.h"

void RecoverInventory()
{
    switch (RollForwardJournal(IsInventoryFileName)) {
    case JournalRecovery::None:
        return;
    case JournalRecovery::Completed:
        Platform().ShowMessage(LangText(T_INVENTORY_CHANGE_COMPLETED), kProgramName, MessageIcon::Information,
                               MessageButtons::Ok);
        return;
    case JournalRecovery::Failed:
        Platform().ShowMessage(LangText(T_INVENTORY_CHANGE_NOT_COMPLETED), kProgramName, MessageIcon::Warning,
                               MessageButtons::Ok);
        return;
    case JournalRecovery::Damaged:
        Platform().ShowMessage(LangText(T_INVENTORY_JOURNAL_DAMAGED), kProgramName, MessageIcon::Warning,
                               MessageButtons::Ok);
        return;
    }
}
