#include "shell/app/mail_command.h"

#include <cstdint>

#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/short_message.h"
#include "shell/app/open_address.h"

namespace kiravo {

namespace {

// The mail command's note and its two raw values (packed, low byte first), played before the
// mail program opens.
constexpr int16_t MailNote = 85;
constexpr uint32_t MailRawValues[] = {0x00805555, 0x00801234};

}  // namespace

void WriteMail(ChordPlayer& player, MidiOutPort& port) {
  player.NoteOn(port.Handle(), 0, MailNote);
  // The raw values carry no status byte: a device reads their first two bytes as one more
  // note-on each, under the running status of the one before. Sent whole and recorded, they end
  // with the next release instead of sounding on for good.
  for (uint32_t raw : MailRawValues) {
    const ShortMessage bytes = ShortMessage::FromPacked(raw);
    player.NoteOn(port.Handle(), 0, bytes.status, bytes.data1);
  }
  OpenAddress(QStringLiteral("mailto:") + AuthorMailAddress());
}

}  // namespace kiravo
