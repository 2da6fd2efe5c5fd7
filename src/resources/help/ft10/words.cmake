# SPDX-License-Identifier: GPL-3.0-or-later
# The FT-10's words in the help pages.
set(RADIO "FT-10")
set(OTHER_RADIO "FT-40")
set(PROGRAM "FT-10 Tavrix")
set(PROGRAM_FILE "ft10-tavrix")
set(BAND "2 m")
set(BAND_NAME "VHF")
set(LIMITS "100.000 to 180.000 MHz")
set(STEPS "5, 10, 12.5, 15, 20, 25 and 50 kHz")
set(FINE_STEPS "12.5, 25 and 50 kHz")
set(SHIFT "600 kHz")
set(SAMPLE_RX "146.520")
set(SAMPLE_REPEATER "146.940")
set(SAMPLE_REPEATER_TX "146.340")
set(COARSE_STEPS "5, 10, 15 and 20 kHz")
set(COARSE_GRID "5 kHz")
set(FINE_GRID "6.25 kHz")
set(SAMPLE_COARSE "146.520")
set(REPEATER_DIRECTION "Minus")
set(SAMPLE_FINE "146.5125")
set(WINDOW_NAME_NOTE "")
set(STOCK_LISTS "<li><b>2 m calling and simplex</b>: 146.520 MHz, the national simplex calling
frequency, named CALL, and the common simplex channels 146.400 to 146.580 MHz and 147.420 to
147.585 MHz, 15 kHz apart, each named by the last four digits of its frequency (6415 is 146.415
MHz): 25 channels.</li>
<li><b>Weather broadcast channels</b>: the seven weather broadcast channels 162.400 to 162.550
MHz, 25 kHz apart, named WX1 to WX7 by their usual channel numbers and marked to be skipped when
scanning. They are for listening only.</li>")
