# SPDX-License-Identifier: Apache-2.0
"""What each category shows: its emoji sources and its hand-made scenes.

A scene is (backdrop, items, cells), where each item is (emoji name, centre x, bottom y,
size[, flipped]) with positions and size as shares of the canvas (size: the longer side against
the canvas height), and cells is the board side (or (width, height)).
"""

from backdrops import (AUTUMN, BEACH, DAY, DEEP, DEEP_DARK, DESERT, FESTIVE_GREEN, FESTIVE_RED,
                       MEADOW, NIGHT, NIGHT_SNOW, SAVANNA, SEA, SKY, SNOW, SNOW_DUSK, SPACE,
                       SUNSET)

NAMES = ["Animals", "Birds", "Characters", "Christmas", "Food", "Insects", "Sea Animals", "Toys",
         "Vehicles", "Others"]
COUNTS = [127, 52, 57, 104, 35, 31, 30, 77, 77, 124]

F = True  # marks a flipped item

ANIMALS = [
    "monkey face", "monkey", "gorilla", "orangutan", "dog face", "dog", "guide dog",
    "service dog", "poodle", "wolf", "fox", "raccoon", "cat face", "cat", "black cat", "lion",
    "tiger face", "tiger", "leopard", "horse face", "moose", "donkey", "horse", "unicorn",
    "zebra", "bison", "cow face", "ox", "water buffalo", "cow", "pig face", "pig", "boar",
    "ram", "ewe", "goat", "camel", "two-hump camel", "llama", "giraffe", "elephant", "mammoth",
    "rhinoceros", "hippopotamus", "mouse face", "mouse", "rat", "hamster", "rabbit face",
    "rabbit", "chipmunk", "beaver", "hedgehog", "bat", "bear", "polar bear", "koala", "panda",
    "sloth", "otter", "skunk", "kangaroo", "badger", "frog", "crocodile", "lizard", "snake",
    "dragon face", "dragon", "sauropod", "T-Rex", "grinning cat", "grinning cat with smiling eyes",
    "cat with tears of joy", "smiling cat with heart-eyes", "cat with wry smile", "kissing cat",
    "weary cat", "pouting cat", "see-no-evil monkey", "hear-no-evil monkey",
    "speak-no-evil monkey",
]
ANIMAL_SCENES = [
    (DAY, [("cow", 0.42, 0.92, 0.5), ("sun", 0.82, 0.3, 0.22), ("sunflower", 0.85, 0.95, 0.25)], 44),
    (SAVANNA, [("palm tree", 0.78, 0.86, 0.6), ("lion", 0.38, 0.94, 0.5)], 44),
    (MEADOW, [("monkey", 0.4, 0.9, 0.55), ("banana", 0.78, 0.9, 0.25)], 40),
    (DAY, [("rabbit", 0.38, 0.92, 0.5), ("carrot", 0.75, 0.93, 0.3)], 40),
    (("solid", (10, 9, 7)), [("mouse", 0.36, 0.9, 0.5), ("cheese wedge", 0.76, 0.88, 0.32)], 36),
    (DAY, [("deciduous tree", 0.72, 0.8, 0.7), ("bear", 0.34, 0.95, 0.45),
           ("honey pot", 0.62, 0.95, 0.2)], 48),
    (MEADOW, [("pine decoration", 0.75, 0.9, 0.6), ("panda", 0.36, 0.94, 0.5)], 44),
    (("solid", (8, 9, 10)), [("dog", 0.4, 0.85, 0.55), ("bone", 0.78, 0.9, 0.25)], 40),
    (("solid", (10, 8, 9)), [("cat", 0.42, 0.85, 0.55), ("yarn", 0.78, 0.88, 0.28)], 40),
    (AUTUMN, [("deciduous tree", 0.7, 0.78, 0.65), ("chipmunk", 0.34, 0.94, 0.38),
              ("chestnut", 0.6, 0.94, 0.15)], 44),
    (DESERT, [("two-hump camel", 0.42, 0.92, 0.55), ("cactus", 0.84, 0.9, 0.35),
              ("sun", 0.2, 0.3, 0.2)], 48),
    (SAVANNA, [("giraffe", 0.3, 0.95, 0.75), ("elephant", 0.7, 0.95, 0.45)], 48),
    (MEADOW, [("horse", 0.4, 0.92, 0.5), ("house", 0.8, 0.7, 0.3)], 48),
    (SNOW, [("polar bear", 0.45, 0.94, 0.55)], 40),
    (AUTUMN, [("fox", 0.42, 0.92, 0.5), ("fallen leaf", 0.8, 0.94, 0.2),
              ("maple leaf", 0.15, 0.4, 0.2)], 40),
    (DAY, [("pig", 0.3, 0.93, 0.4), ("tractor", 0.72, 0.9, 0.45)], 48),
    (SEA, [("lotus", 0.7, 0.9, 0.3), ("frog", 0.35, 0.86, 0.45)], 40),
    (("stars", (4, 2, 1), (10, 6, 2), (6, 3, 1)), [("volcano", 0.75, 0.82, 0.45),
                                                     ("sauropod", 0.32, 0.95, 0.55),
                                                     ("T-Rex", 0.72, 0.97, 0.4)], 48),
    (AUTUMN, [("hedgehog", 0.38, 0.93, 0.45), ("mushroom", 0.78, 0.93, 0.3)], 40),
    (DAY, [("deciduous tree", 0.5, 0.95, 0.9), ("koala", 0.48, 0.7, 0.3)], 44),
    (SAVANNA, [("kangaroo", 0.4, 0.94, 0.6), ("sun", 0.82, 0.32, 0.22)], 44),
    (("sea", (6, 9, 10), (3, 6, 3)), [("crocodile", 0.5, 0.82, 0.7)], (48, 32)),
    (NIGHT, [("bat", 0.35, 0.5, 0.3), ("bat", 0.7, 0.35, 0.22, F), ("crescent moon", 0.78, 0.8, 0.3)], 40),
    (DAY, [("ewe", 0.3, 0.92, 0.36), ("ram", 0.7, 0.93, 0.36, F)], 44),
    (MEADOW, [("goat", 0.4, 0.9, 0.5), ("mountain", 0.78, 0.62, 0.45)], 44),
    (SNOW, [("mammoth", 0.45, 0.94, 0.6)], 44),
]

BIRDS = [
    "turkey", "chicken", "rooster", "hatching chick", "baby chick", "front-facing baby chick",
    "bird", "penguin", "dove", "eagle", "duck", "swan", "owl", "dodo", "flamingo", "peacock",
    "parrot", "black bird", "goose", "feather", "nest with eggs", "wing",
]
BIRD_SCENES = [
    (DAY, [("bird", 0.4, 0.6, 0.4), ("cloud", 0.75, 0.35, 0.3), ("sun", 0.2, 0.28, 0.22)], 40),
    (NIGHT, [("owl", 0.4, 0.92, 0.55), ("crescent moon", 0.8, 0.4, 0.28)], 40),
    (SNOW, [("penguin", 0.3, 0.95, 0.45), ("penguin", 0.7, 0.95, 0.35, F)], 44),
    (SEA, [("duck", 0.4, 0.72, 0.45), ("duck", 0.75, 0.7, 0.25)], 40),
    (SEA, [("swan", 0.45, 0.75, 0.55), ("lotus", 0.85, 0.72, 0.2)], 40),
    (BEACH, [("palm tree", 0.28, 0.95, 0.75), ("parrot", 0.68, 0.7, 0.45)], 44),
    (DAY, [("chicken", 0.32, 0.9, 0.4), ("egg", 0.65, 0.93, 0.15), ("egg", 0.8, 0.93, 0.15)], 40),
    (SUNSET, [("rooster", 0.42, 0.9, 0.55), ("sunrise", 0.8, 0.3, 0.25)], 40),
    (BEACH, [("flamingo", 0.4, 0.92, 0.6), ("hibiscus", 0.8, 0.92, 0.25)], 40),
    (("hills", (7, 9, 10), (6, 6, 6), (5, 5, 5)), [("eagle", 0.45, 0.6, 0.5),
                                                     ("snow-capped mountain", 0.78, 0.95, 0.35)], 44),
    (("solid", (7, 9, 10)), [("dove", 0.45, 0.65, 0.5), ("olive", 0.8, 0.8, 0.2)], 40),
    (MEADOW, [("peacock", 0.45, 0.92, 0.6), ("tulip", 0.85, 0.93, 0.22)], 44),
    (AUTUMN, [("turkey", 0.42, 0.92, 0.55), ("fallen leaf", 0.82, 0.93, 0.22)], 40),
    (DAY, [("deciduous tree", 0.6, 0.95, 0.85), ("bird", 0.35, 0.45, 0.25)], 44),
    (("solid", (10, 10, 7)), [("hatching chick", 0.35, 0.9, 0.45), ("baby chick", 0.72, 0.9, 0.35)], 40),
    (MEADOW, [("goose", 0.42, 0.9, 0.5), ("goose", 0.78, 0.9, 0.3)], 44),
    (NIGHT, [("black bird", 0.4, 0.7, 0.45), ("full moon", 0.78, 0.4, 0.28)], 40),
    (DESERT, [("dodo", 0.4, 0.92, 0.5), ("palm tree", 0.8, 0.9, 0.5)], 40),
    (DAY, [("nest with eggs", 0.5, 0.92, 0.4), ("bird", 0.45, 0.5, 0.3, F)], 40),
    (("solid", (8, 9, 10)), [("feather", 0.3, 0.85, 0.5), ("feather", 0.7, 0.85, 0.5, F)], 36),
]

CHARACTERS = [
    "baby angel", "superhero", "supervillain", "mage", "man mage", "fairy", "man fairy",
    "vampire", "woman vampire", "merman", "mermaid", "elf", "woman elf", "genie", "zombie",
    "woman zombie", "troll", "ninja", "prince", "princess", "astronaut", "detective", "guard",
    "clown face", "ogre", "goblin", "ghost", "alien", "alien monster", "robot",
    "cowboy hat face", "firefighter", "police officer", "cook", "farmer", "pilot", "artist",
    "scientist", "singer", "construction worker", "health worker", "teacher", "mechanic",
]
CHARACTER_SCENES = [
    (("solid", (3, 2, 5)), [("mage", 0.38, 0.95, 0.6), ("crystal ball", 0.78, 0.95, 0.28),
                            ("sparkles", 0.8, 0.4, 0.2)], 44),
    (MEADOW, [("fairy", 0.4, 0.75, 0.6), ("tulip", 0.82, 0.95, 0.22)], 44),
    (DEEP, [("mermaid", 0.42, 0.92, 0.65), ("tropical fish", 0.82, 0.45, 0.2)], 44),
    (NIGHT, [("vampire", 0.4, 0.96, 0.6), ("bat", 0.8, 0.35, 0.2), ("full moon", 0.2, 0.3, 0.18)], 44),
    (NIGHT, [("ghost", 0.4, 0.8, 0.5), ("jack-o-lantern", 0.78, 0.95, 0.28)], 40),
    (SPACE, [("alien", 0.3, 0.9, 0.4), ("flying saucer", 0.68, 0.5, 0.4),
             ("ringed planet", 0.8, 0.95, 0.25)], 44),
    (SPACE, [("astronaut", 0.35, 0.95, 0.55), ("rocket", 0.75, 0.6, 0.4)], 44),
    (DAY, [("castle", 0.72, 0.78, 0.5), ("prince", 0.22, 0.96, 0.4), ("princess", 0.5, 0.96, 0.4)], 48),
    (AUTUMN, [("elf", 0.38, 0.95, 0.6), ("evergreen tree", 0.8, 0.9, 0.45)], 44),
    (("solid", (10, 8, 5)), [("genie", 0.45, 0.9, 0.65), ("sparkles", 0.82, 0.35, 0.2)], 40),
    (("solid", (6, 8, 10)), [("superhero", 0.42, 0.7, 0.55), ("cityscape", 0.8, 0.96, 0.3)], 44),
    (("solid", (9, 9, 10)), [("robot", 0.4, 0.85, 0.5), ("gear", 0.8, 0.5, 0.25)], 40),
]

CHRISTMAS = [
    "Christmas tree", "wrapped gift", "ribbon", "snowman", "snowman without snow", "snowflake",
    "bell", "candle", "star", "glowing star", "shooting star", "Santa Claus", "Mrs. Claus",
    "mx claus", "deer", "cookie", "glass of milk", "socks", "scarf", "gloves", "coat", "sled",
    "ice skate", "skis", "evergreen tree", "cloud with snow", "snow-capped mountain", "skier",
    "snowboarder", "hot beverage", "fireworks", "sparkler", "church",
]
CHRISTMAS_SCENES = [
    (FESTIVE_RED, [("Christmas tree", 0.5, 0.85, 0.7), ("wrapped gift", 0.2, 0.95, 0.25),
                   ("wrapped gift", 0.8, 0.95, 0.2, F)], 44),
    (NIGHT_SNOW, [("snowman", 0.45, 0.95, 0.6), ("glowing star", 0.82, 0.3, 0.18)], 44),
    (SNOW, [("Santa Claus", 0.35, 0.95, 0.55), ("wrapped gift", 0.78, 0.95, 0.3)], 44),
    (NIGHT_SNOW, [("sled", 0.35, 0.95, 0.4), ("deer", 0.75, 0.95, 0.45, F)], 48),
    (SNOW, [("house", 0.4, 0.9, 0.5), ("evergreen tree", 0.8, 0.9, 0.4)], 44),
    (FESTIVE_GREEN, [("bell", 0.35, 0.6, 0.35), ("bell", 0.65, 0.6, 0.35, F), ("ribbon", 0.5, 0.35, 0.25)], 40),
    (("solid", (10, 9, 7)), [("cookie", 0.3, 0.9, 0.35), ("glass of milk", 0.72, 0.9, 0.45)], 40),
    (NIGHT_SNOW, [("church", 0.45, 0.92, 0.55), ("evergreen tree", 0.85, 0.92, 0.3)], 44),
    (SNOW, [("deer", 0.4, 0.95, 0.5), ("evergreen tree", 0.8, 0.9, 0.45),
            ("evergreen tree", 0.15, 0.85, 0.3)], 48),
    (FESTIVE_RED, [("candle", 0.3, 0.9, 0.5), ("candle", 0.7, 0.9, 0.4), ("star", 0.5, 0.35, 0.2)], 40),
    (("solid", (9, 10, 10)), [("wrapped gift", 0.3, 0.93, 0.4), ("wrapped gift", 0.65, 0.93, 0.3, F),
                              ("wrapped gift", 0.5, 0.55, 0.25)], 40),
    (SNOW_DUSK, [("snowman without snow", 0.4, 0.95, 0.55), ("snowflake", 0.8, 0.4, 0.2)], 40),
    (FESTIVE_GREEN, [("Mrs. Claus", 0.35, 0.95, 0.55), ("cookie", 0.78, 0.9, 0.25)], 40),
    (NIGHT, [("Christmas tree", 0.5, 0.95, 0.65), ("shooting star", 0.8, 0.35, 0.2)], 44),
    (SNOW, [("skier", 0.45, 0.85, 0.55), ("snow-capped mountain", 0.8, 0.55, 0.3)], 44),
    (SNOW, [("snowboarder", 0.45, 0.88, 0.55), ("evergreen tree", 0.85, 0.9, 0.3)], 44),
    (("solid", (2, 4, 7)), [("ice skate", 0.4, 0.9, 0.5), ("snowflake", 0.8, 0.4, 0.25)], 36),
    (FESTIVE_RED, [("socks", 0.3, 0.85, 0.45), ("socks", 0.7, 0.85, 0.45, F)], 36),
    (("solid", (10, 9, 8)), [("scarf", 0.35, 0.85, 0.45), ("gloves", 0.72, 0.85, 0.4)], 40),
    (NIGHT, [("fireworks", 0.35, 0.6, 0.45), ("sparkler", 0.75, 0.9, 0.4)], 40),
    (FESTIVE_GREEN, [("hot beverage", 0.35, 0.9, 0.4), ("cookie", 0.72, 0.9, 0.3),
                     ("candle", 0.5, 0.45, 0.2)], 40),
    (NIGHT_SNOW, [("Santa Claus", 0.4, 0.95, 0.5), ("deer", 0.78, 0.95, 0.4, F)], 48),
    (SNOW, [("mx claus", 0.35, 0.95, 0.55), ("Christmas tree", 0.78, 0.92, 0.45)], 44),
    (FESTIVE_RED, [("teddy bear", 0.3, 0.9, 0.35), ("wrapped gift", 0.7, 0.9, 0.35),
                   ("snowflake", 0.5, 0.35, 0.2)], 40),
    (SNOW, [("snowman", 0.3, 0.95, 0.45), ("snowman without snow", 0.72, 0.95, 0.35, F)], 44),
    (("solid", (1, 2, 5)), [("bell", 0.5, 0.7, 0.45), ("sparkles", 0.2, 0.3, 0.2),
                            ("sparkles", 0.82, 0.3, 0.18, F)], 36),
    (NIGHT_SNOW, [("house", 0.3, 0.92, 0.4), ("church", 0.72, 0.92, 0.45)], 48),
    (FESTIVE_GREEN, [("star", 0.5, 0.45, 0.3), ("candle", 0.25, 0.92, 0.4), ("candle", 0.75, 0.92, 0.4)], 40),
    (SNOW, [("sled", 0.4, 0.94, 0.45), ("wrapped gift", 0.75, 0.94, 0.25)], 40),
    (("solid", (10, 10, 8)), [("Christmas tree", 0.3, 0.95, 0.5), ("Christmas tree", 0.72, 0.95, 0.35)], 44),
    (NIGHT_SNOW, [("cloud with snow", 0.35, 0.45, 0.35), ("snowman", 0.7, 0.95, 0.4)], 40),
    (FESTIVE_RED, [("glowing star", 0.5, 0.6, 0.4), ("ribbon", 0.2, 0.95, 0.2), ("ribbon", 0.8, 0.95, 0.2, F)], 36),
    (SNOW, [("coat", 0.3, 0.88, 0.45), ("scarf", 0.72, 0.88, 0.35)], 40),
    (("solid", (6, 1, 1)), [("Santa Claus", 0.3, 0.92, 0.4), ("Mrs. Claus", 0.7, 0.92, 0.4, F)], 44),
    (SNOW_DUSK, [("evergreen tree", 0.25, 0.92, 0.45), ("evergreen tree", 0.55, 0.92, 0.55),
                 ("evergreen tree", 0.85, 0.92, 0.4)], 44),
    (FESTIVE_GREEN, [("wrapped gift", 0.5, 0.85, 0.45), ("bell", 0.2, 0.4, 0.2), ("bell", 0.8, 0.4, 0.2, F)], 40),
    (NIGHT, [("deer", 0.45, 0.92, 0.5), ("glowing star", 0.8, 0.3, 0.2)], 40),
    (SNOW, [("skis", 0.3, 0.9, 0.4), ("snowman", 0.7, 0.95, 0.4)], 40),
]

FOOD = [
    "red apple", "banana", "grapes", "watermelon", "strawberry", "cherries", "pineapple", "pear",
    "lemon", "tangerine", "peach", "kiwi fruit", "carrot", "ear of corn", "broccoli", "eggplant",
    "avocado", "bread", "croissant", "cheese wedge", "hamburger", "pizza", "hot dog", "taco",
    "french fries", "pancakes", "doughnut", "cupcake", "ice cream", "soft ice cream",
    "birthday cake", "lollipop", "popcorn", "sushi", "shortcake",
]

INSECTS = [
    "snail", "butterfly", "bug", "ant", "honeybee", "beetle", "lady beetle", "cricket",
    "cockroach", "spider", "scorpion", "mosquito", "fly", "worm",
]
INSECT_SCENES = [
    (MEADOW, [("butterfly", 0.4, 0.55, 0.45), ("tulip", 0.78, 0.95, 0.3), ("blossom", 0.2, 0.95, 0.2)], 40),
    (DAY, [("sunflower", 0.7, 0.95, 0.6), ("honeybee", 0.3, 0.5, 0.3)], 40),
    (("solid", (10, 9, 6)), [("honey pot", 0.65, 0.92, 0.45), ("honeybee", 0.3, 0.45, 0.3, F)], 40),
    (("solid", (8, 10, 8)), [("four leaf clover", 0.5, 0.92, 0.7), ("lady beetle", 0.52, 0.55, 0.3)], 40),
    (AUTUMN, [("snail", 0.35, 0.93, 0.4), ("mushroom", 0.78, 0.93, 0.35)], 40),
    (DAY, [("ant", 0.35, 0.93, 0.35), ("leaf fluttering in wind", 0.72, 0.9, 0.35)], 36),
    (NIGHT, [("spider web", 0.55, 0.8, 0.7), ("spider", 0.35, 0.9, 0.3)], 40),
    (("solid", (9, 10, 8)), [("red apple", 0.55, 0.92, 0.6), ("worm", 0.3, 0.6, 0.3)], 40),
    (MEADOW, [("cricket", 0.4, 0.9, 0.4), ("herb", 0.8, 0.93, 0.3)], 40),
    (("solid", (7, 9, 10)), [("butterfly", 0.3, 0.5, 0.3), ("butterfly", 0.7, 0.8, 0.35, F),
                                     ("cherry blossom", 0.75, 0.35, 0.2)], 40),
    (MEADOW, [("beetle", 0.35, 0.93, 0.35), ("rose", 0.78, 0.93, 0.35)], 40),
]

SEA_ANIMALS = [
    "spouting whale", "whale", "dolphin", "seal", "fish", "tropical fish", "blowfish", "shark",
    "octopus", "spiral shell", "coral", "jellyfish", "crab", "lobster", "shrimp", "squid",
    "oyster", "turtle",
]
SEA_SCENES = [
    (DEEP, [("tropical fish", 0.35, 0.5, 0.35), ("coral", 0.75, 0.95, 0.4), ("fish", 0.7, 0.4, 0.22, F)], 40),
    (DEEP, [("octopus", 0.4, 0.9, 0.5), ("spiral shell", 0.8, 0.95, 0.2)], 40),
    (SEA, [("spouting whale", 0.45, 0.8, 0.6)], 44),
    (SEA, [("dolphin", 0.45, 0.6, 0.5), ("water wave", 0.8, 0.95, 0.3)], 40),
    (DEEP_DARK, [("shark", 0.45, 0.6, 0.6), ("fish", 0.82, 0.85, 0.18)], 44),
    (DEEP_DARK, [("jellyfish", 0.35, 0.6, 0.4), ("jellyfish", 0.72, 0.45, 0.3, F)], 40),
    (BEACH, [("crab", 0.4, 0.95, 0.4), ("spiral shell", 0.78, 0.95, 0.2)], 40),
    (DEEP, [("turtle", 0.45, 0.6, 0.55), ("blowfish", 0.82, 0.9, 0.2)], 44),
    (DEEP, [("squid", 0.35, 0.75, 0.5), ("shrimp", 0.75, 0.9, 0.25)], 40),
]

TOYS = [
    "teddy bear", "yo-yo", "kite", "water pistol", "pool 8 ball", "magic wand", "video game",
    "joystick", "game die", "puzzle piece", "piñata", "nesting dolls", "chess pawn", "balloon",
    "soccer ball", "baseball", "basketball", "volleyball", "american football", "rugby football",
    "tennis", "flying disc", "bowling", "ping pong", "badminton", "boxing glove", "skateboard",
    "roller skate", "kick scooter", "artist palette", "crayon", "yarn", "carousel horse",
    "playground slide", "ferris wheel", "roller coaster", "drum", "trumpet", "guitar",
    "musical keyboard", "maracas", "saxophone", "violin", "accordion", "banjo", "bullseye",
    "boomerang", "mirror ball", "crystal ball", "confetti ball", "party popper", "circus tent",
    "flute", "long drum", "softball",
]
TOY_SCENES = [
    (DAY, [("kite", 0.6, 0.55, 0.45), ("cloud", 0.25, 0.35, 0.25)], 40),
    (MEADOW, [("balloon", 0.3, 0.55, 0.4), ("balloon", 0.55, 0.45, 0.4, F), ("balloon", 0.78, 0.6, 0.35)], 40),
    (DAY, [("goal net", 0.6, 0.85, 0.55), ("soccer ball", 0.25, 0.93, 0.25)], 44),
    (("solid", (10, 9, 8)), [("teddy bear", 0.35, 0.92, 0.55), ("balloon", 0.78, 0.6, 0.4)], 40),
    (("solid", (8, 9, 10)), [("game die", 0.35, 0.85, 0.35), ("game die", 0.7, 0.8, 0.3, F)], 36),
    (("solid", (10, 8, 9)), [("nesting dolls", 0.45, 0.92, 0.6), ("yo-yo", 0.82, 0.5, 0.22)], 40),
    (DAY, [("skateboard", 0.27, 0.93, 0.3), ("roller skate", 0.74, 0.93, 0.28)], 40),
    (("solid", (9, 8, 10)), [("video game", 0.5, 0.8, 0.6)], 36),
    (("solid", (10, 10, 7)), [("guitar", 0.35, 0.92, 0.6), ("drum", 0.75, 0.92, 0.35)], 40),
    (("solid", (6, 8, 10)), [("tennis", 0.3, 0.8, 0.3), ("basketball", 0.7, 0.85, 0.4)], 36),
]

VEHICLES = [
    "locomotive", "railway car", "high-speed train", "bullet train", "train", "metro",
    "light rail", "tram", "monorail", "mountain railway", "tram car", "bus", "oncoming bus",
    "trolleybus", "minibus", "ambulance", "fire engine", "police car", "oncoming police car",
    "taxi", "oncoming taxi", "automobile", "oncoming automobile", "sport utility vehicle",
    "pickup truck", "delivery truck", "articulated lorry", "tractor", "racing car", "motorcycle",
    "motor scooter", "auto rickshaw", "bicycle", "sailboat", "canoe", "speedboat",
    "passenger ship", "ferry", "motor boat", "ship", "airplane", "small airplane",
    "airplane departure", "airplane arrival", "parachute", "helicopter", "suspension railway",
    "mountain cableway", "aerial tramway", "satellite", "rocket", "flying saucer",
]
ROAD = ("ground", SKY, (5, 5, 5))
VEHICLE_SCENES = [
    (ROAD, [("automobile", 0.42, 0.92, 0.75), ("deciduous tree", 0.85, 0.8, 0.35)], (48, 36)),
    (SEA, [("sailboat", 0.45, 0.75, 0.55), ("sun", 0.85, 0.3, 0.2)], 40),
    (("solid", SKY), [("airplane", 0.45, 0.65, 0.5), ("cloud", 0.8, 0.85, 0.3)], 40),
    (SPACE, [("rocket", 0.45, 0.8, 0.6), ("ringed planet", 0.8, 0.4, 0.25)], 40),
    (("solid", (8, 9, 10)), [("helicopter", 0.45, 0.5, 0.45), ("cityscape", 0.5, 0.97, 0.4)], 44),
    (MEADOW, [("locomotive", 0.32, 0.92, 0.6), ("railway car", 0.8, 0.92, 0.45)], (48, 36)),
    (DAY, [("tractor", 0.4, 0.92, 0.5), ("sheaf of rice", 0.82, 0.92, 0.3)], 40),
    (ROAD, [("fire engine", 0.42, 0.92, 0.75), ("fire", 0.85, 0.8, 0.25)], (48, 36)),
    (SEA, [("ship", 0.45, 0.78, 0.55), ("anchor", 0.85, 0.95, 0.2)], 40),
    (ROAD, [("bus", 0.42, 0.92, 0.75), ("bus stop", 0.88, 0.85, 0.3)], (48, 36)),
    (("stars", (2, 3, 6), (10, 10, 8)), [("flying saucer", 0.5, 0.55, 0.45)], 36),
    (MEADOW, [("bicycle", 0.45, 0.92, 0.5), ("sunflower", 0.85, 0.92, 0.3)], 40),
]

OTHERS = [
    "rose", "tulip", "sunflower", "hibiscus", "cherry blossom", "blossom", "lotus", "bouquet",
    "hyacinth", "rosette", "seedling", "potted plant", "deciduous tree", "palm tree", "cactus",
    "shamrock", "four leaf clover", "maple leaf", "fallen leaf", "mushroom",
    "sheaf of rice", "sun", "sun with face", "full moon face", "crescent moon", "ringed planet",
    "cloud", "sun behind cloud", "cloud with lightning and rain", "rainbow", "umbrella",
    "umbrella with rain drops", "fire", "droplet", "high voltage", "water wave", "tornado",
    "comet", "house", "house with garden", "castle", "Japanese castle", "school", "hospital",
    "tent", "camping", "desert island", "volcano", "mountain", "fountain", "light bulb",
    "alarm clock", "hourglass done", "books", "pencil", "scissors", "paintbrush", "crown",
    "top hat", "high-heeled shoe", "running shoe", "t-shirt", "dress", "backpack", "glasses",
    "sunglasses", "gem stone", "ring", "old key", "hammer", "wrench", "magnet", "telescope",
    "microscope", "trophy", "sports medal", "red heart", "sparkling heart", "heart with ribbon",
    "headphone", "radio", "camera", "television", "laptop", "mobile phone",
    "telephone", "envelope", "package", "money bag", "watch", "jack-o-lantern",
    "red paper lantern", "magnifying glass tilted left", "lipstick", "basket", "bucket",
    "toothbrush", "chair", "door", "window", "soap", "teapot", "amphora",
    "bubble tea", "tropical drink", "moai", "shield", "globe showing Americas", "compass",
]
OTHER_SCENES = [
    (MEADOW, [("house with garden", 0.35, 0.85, 0.45), ("deciduous tree", 0.8, 0.85, 0.45),
              ("tulip", 0.6, 0.95, 0.15), ("sunflower", 0.12, 0.95, 0.2), ("sun", 0.85, 0.25, 0.18)], 100),
    (("solid", (7, 9, 10)), [("rainbow", 0.5, 0.6, 0.55), ("castle", 0.5, 0.97, 0.45)], 90),
    (BEACH, [("desert island", 0.4, 0.88, 0.45), ("sailboat", 0.82, 0.7, 0.25),
             ("sun", 0.15, 0.3, 0.18)], 80),
    (NIGHT, [("camping", 0.5, 0.95, 0.55), ("crescent moon", 0.82, 0.3, 0.2)], 80),
    (MEADOW, [("rose", 0.2, 0.95, 0.3), ("tulip", 0.4, 0.95, 0.3), ("sunflower", 0.62, 0.95, 0.4),
              ("hibiscus", 0.85, 0.95, 0.3)], 72),
    (AUTUMN, [("deciduous tree", 0.3, 0.9, 0.6), ("fallen leaf", 0.7, 0.9, 0.2),
              ("maple leaf", 0.85, 0.6, 0.15), ("mushroom", 0.6, 0.95, 0.18)], 96),
    (SPACE, [("ringed planet", 0.35, 0.55, 0.4), ("comet", 0.75, 0.35, 0.25), ("full moon", 0.75, 0.9, 0.25)], 64),
    (DAY, [("umbrella with rain drops", 0.4, 0.9, 0.5), ("cloud with rain", 0.78, 0.4, 0.3)], 56),
    (("solid", (10, 9, 8)), [("potted plant", 0.3, 0.92, 0.45), ("cactus", 0.7, 0.92, 0.4)], 48),
    (DESERT, [("cactus", 0.35, 0.92, 0.5), ("sun", 0.78, 0.35, 0.25), ("cactus", 0.78, 0.92, 0.3, F)], 48),
]
