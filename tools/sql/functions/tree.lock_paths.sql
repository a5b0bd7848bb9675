-- Writes to overlapping paths take their locks in one global order, so they run one after the other and never
-- deadlock: each path locks its first four names exclusively and the shorter prefixes shared. The order is the bytes'
-- (a prefix before what extends it), so that one path's locks, the common case, are taken in the order they are named.
CREATE OR REPLACE FUNCTION tree.lock_paths(p_paths text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    path text;
    names text[];
    locked integer;
    prefix text;
    prefixes text[] := '{}';
    exclusives boolean[] := '{}';
    entry record;
BEGIN
    FOREACH path IN ARRAY p_paths LOOP
        names := tree.names(path);
        locked := least(cardinality(names), 4);
        prefix := '';
        FOR depth IN 0 .. locked LOOP
            IF depth > 0 THEN
                prefix := CASE WHEN depth = 1 THEN names[1] ELSE prefix || '/' || names[depth] END;
            END IF;
            prefixes := prefixes || prefix;
            exclusives := exclusives || (depth = locked);
        END LOOP;
    END LOOP;
    IF cardinality(p_paths) > 1 THEN
        SELECT array_agg(p.prefix ORDER BY p.prefix COLLATE "C"), array_agg(p.exclusive ORDER BY p.prefix COLLATE "C")
        INTO prefixes, exclusives
        FROM (SELECT u.prefix, bool_or(u.exclusive) AS exclusive
              FROM unnest(prefixes, exclusives) AS u(prefix, exclusive) GROUP BY u.prefix) AS p;
    END IF;
    FOR i IN 1 .. cardinality(prefixes) LOOP
        IF exclusives[i] THEN
            PERFORM pg_advisory_xact_lock(hashtextextended(prefixes[i], 1967));
        ELSE
            PERFORM pg_advisory_xact_lock_shared(hashtextextended(prefixes[i], 1967));
        END IF;
    END LOOP;
END $$;
