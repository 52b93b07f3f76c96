# SPDX-License-Identifier: Apache-2.0
"""Named backdrops (colours in tenths) shared by the category definitions."""

SKY = (6, 8, 10)
GRASS = (4, 8, 3)
DAY = ("ground", SKY, GRASS)
MEADOW = ("hills", (7, 9, 10), (3, 7, 3), (5, 8, 4))
SAVANNA = ("ground", (10, 8, 5), (8, 7, 3))
DESERT = ("ground", (10, 9, 6), (9, 7, 4))
AUTUMN = ("hills", (10, 9, 7), (8, 5, 2), (9, 7, 3))
NIGHT = ("stars", (1, 1, 4), (10, 9, 3))
NIGHT_SNOW = ("stars", (1, 2, 5), (10, 10, 7), (9, 10, 10))
SNOW = ("snow", (7, 9, 10), (10, 10, 10), (10, 10, 10))
SNOW_DUSK = ("snow", (4, 4, 8), (9, 9, 10), (10, 10, 10))
SEA = ("sea", (7, 9, 10), (2, 5, 9))
DEEP = ("deep", (1, 5, 8), (9, 8, 5), (6, 9, 10))
DEEP_DARK = ("deep", (0, 2, 5), (7, 6, 4), (4, 7, 10))
BEACH = ("sea", (6, 9, 10), (10, 9, 6))
SUNSET = ("ground", (10, 7, 5), (5, 3, 4))
SPACE = ("stars", (1, 0, 2), (10, 10, 8))
FESTIVE_RED = ("solid", (8, 1, 1))
FESTIVE_GREEN = ("solid", (1, 5, 2))

# Single colours for pictures that show one emoji on a disc, a tile or a plain field.
PLAIN = [
    (10, 9, 5), (7, 9, 10), (9, 8, 10), (8, 10, 8), (10, 8, 8), (10, 10, 7),
    (8, 9, 10), (10, 9, 8), (7, 10, 9), (5, 7, 9),
]
