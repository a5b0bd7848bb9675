-- A week's join in which the database chooses the channel. A game that chose its own channel from counts it had read
-- found that channel full by the time its join came whenever a channel filled faster than the game's round trip, and
-- each further try cost another; the database, which holds the counts as they stand, picks a channel with room at once.

-- Its functions, as they now stand, are in functions/.
