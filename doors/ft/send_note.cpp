/*
 * Takes a Flitnote from addressing to delivery. SendFlitnote settles the sender first, then the
 * recipients, then the text, and passes all three to DeliverTo once per recipient. The results are
 * kept and shown by ShowDelivery only when the last copy has been handled.
 */
#include "doors/ft/send_note.h"

#include "doors/ft/ask.h"
#include "doors/ft/compose.h"
#include "doors/ft/deliver.h"
#include "doors/ft/recipients.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

void ShowAddressing(kit::Door& door, const FtState& state) {
    kit::DoorPrint(door, "You may send this message to up to 10 people by name.", 0, 0, 10);
    if (state.AliasSwitch) {
        std::string dummy = "...";  // only the rub-out counts: it takes back the full stop
        kit::RubOut(door, dummy);
        kit::DoorPrint(door, " or by alias. ", 0, 1, 10);
    } else {
        // Takes the place of the " or by alias. " ending, which would have ended the line itself.
        kit::MorePrompt(door, 1);
    }
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "Send mail to whom?  <Enter to finish>", 0, 1, 14);
}

}  // namespace

void SendFlitnote(kit::Door& door, FtState& state) {
    kit::ClearScreen(door);
    kit::DoorPrint(door, state.Banner, 0, 1, 14);
    kit::MorePrompt(door, 1);
    door.Session.AllowedKeys = state.PrintableKeys;
    // Asked once, before the names: the same sender goes on every copy and in the heading shown
    // afterwards.
    const std::string sender = AskAlias(door, state);
    kit::MorePrompt(door, 1);

    ShowAddressing(door, state);
    const std::vector<Recipient> recipients = EnterRecipients(door, state);
    // Leaving here spares the caller from composing a text that would go to nobody.
    if (recipients.empty()) return;

    kit::ClearScreen(door);
    const Message message = ComposeMessage(door, state);
    if (!message.Abandoned) {
        // Every copy is delivered before anything more is shown, so that a
        // caller who hangs up now still reaches every recipient.
        std::vector<Delivery> deliveries;
        // One result is stored per recipient in list order, so deliveries[i] belongs to
        // recipients[i] in the display loop below. Skipping a recipient here would shift the later
        // results onto the wrong names.
        for (const Recipient& recipient : recipients)
            deliveries.push_back(DeliverTo(door, state, message, recipient, sender));

        kit::ClearScreen(door);
        kit::DoorPrint(door, state.Banner, 0, 1, 14);
        kit::MorePrompt(door, 2);
        kit::DoorPrint(door, "Sending Message from " + sender + " to: ", 0, 1, 10);
        for (std::size_t i = 0; i < recipients.size(); ++i)
            ShowDelivery(door, recipients[i], deliveries[i]);
    }
    // Reached after an abandoned message too: nothing is delivered then, but the caller still gets
    // the pause.
    PressAnyKey(door);
}

}  // namespace ft
