// What the plugin framework needs to know of Kiravo Akkorde before it builds the formats. These
// identifiers never change: saved DAW sessions find the plugin and its state by them.
#pragma once

#define DISTRHO_PLUGIN_NAME "Kiravo Akkorde"
#define DISTRHO_PLUGIN_URI "urn:org.example.kiravo:akkorde"
#define DISTRHO_PLUGIN_CLAP_ID "org.example.kiravo.akkorde"
// No DISTRHO_PLUGIN_BRAND: it only adds the MOD devices' own brand and label to the .ttl, a
// vocabulary that LV2 hosts and lv2_validate do not know; the maker is in doap:maker.
#define DISTRHO_PLUGIN_BRAND_ID Kirv
#define DISTRHO_PLUGIN_UNIQUE_ID KvAk

#define DISTRHO_PLUGIN_HAS_UI 0
#define DISTRHO_PLUGIN_IS_RT_SAFE 1
#define DISTRHO_PLUGIN_IS_SYNTH 0
#define DISTRHO_PLUGIN_NUM_INPUTS 0
#define DISTRHO_PLUGIN_NUM_OUTPUTS 0
#define DISTRHO_PLUGIN_WANT_MIDI_INPUT 1
#define DISTRHO_PLUGIN_WANT_MIDI_OUTPUT 1
#define DISTRHO_PLUGIN_WANT_PROGRAMS 0
#define DISTRHO_PLUGIN_WANT_STATE 1
#define DISTRHO_PLUGIN_WANT_FULL_STATE 1
#define DISTRHO_PLUGIN_WANT_TIMEPOS 1

#define DISTRHO_PLUGIN_LV2_CATEGORY "lv2:MIDIPlugin"
#define DISTRHO_PLUGIN_CLAP_FEATURES "note-effect", "utility"
