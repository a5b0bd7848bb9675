-- Every write of a player checks the size of their whole record. Each row keeps the size of its JSON text, worked
-- out once as it is written, so that the check adds up the rows' sizes rather than writing out the whole record
-- again at every save.
ALTER TABLE tree.nodes ADD COLUMN bytes integer GENERATED ALWAYS AS (octet_length(value::text)) STORED;

-- Its functions, as they now stand, are in functions/.
