-- Who may read and write which path of the tree. A player reads and writes their own record; everyone reads
-- the mail to all, the maintenance record and the boards; a player's board entry is theirs to write only in
-- the channel the server counted them in that week. Everything else is the operator's.

-- Its functions, as they now stand, are in functions/.
