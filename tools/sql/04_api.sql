-- What the game and the operator may call. Each function runs as the schema's owner, checks who calls it
-- first, and tells every listener which paths changed once its transaction commits.

CREATE SCHEMA api;

-- Its functions, as they now stand, are in functions/.
