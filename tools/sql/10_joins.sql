-- A week's join without a turn: games read the week's counts and raise one channel while others join too, so the
-- database adds each game's raised channel to whatever the counts hold once its join comes, and no game waits
-- for another's round trip.

-- Its functions, as they now stand, are in functions/.
