# SPDX-License-Identifier: GPL-3.0-or-later
# The FT-40's words in the help pages.
set(RADIO "FT-40")
set(OTHER_RADIO "FT-10")
set(PROGRAM "FT-40 Tavrix")
set(PROGRAM_FILE "ft40-tavrix")
set(BAND "70 cm")
set(BAND_NAME "UHF")
set(LIMITS "420.000 to 470.000 MHz")
set(STEPS "10, 12.5, 20, 25 and 50 kHz")
set(FINE_STEPS "12.5, 25 and 50 kHz")
set(SHIFT "5 MHz")
set(SAMPLE_RX "446.000")
set(SAMPLE_REPEATER "442.100")
set(SAMPLE_REPEATER_TX "447.100")
set(COARSE_STEPS "10 and 20 kHz")
set(COARSE_GRID "10 kHz")
set(FINE_GRID "12.5 kHz")
set(SAMPLE_COARSE "446.010")
set(REPEATER_DIRECTION "Plus")
set(SAMPLE_FINE "446.0125")
# The clone windows and their messages carry the FT-10 name in both editions.
set(WINDOW_NAME_NOTE " (the same window serves the FT-40)")
set(STOCK_LISTS "<li><b>70 cm calling and simplex</b>: 446.000 MHz, the national simplex calling
frequency, named CALL, and the simplex channels 445.950 to 446.175 MHz, 25 kHz apart, each named
by the last four digits of its frequency (5950 is 445.950 MHz): 10 channels.</li>")
