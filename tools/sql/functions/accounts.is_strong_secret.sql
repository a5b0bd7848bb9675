-- A chosen secret takes at least eight characters of at least two kinds: lower-case letters, capitals, digits, and
-- everything else (signs, spaces, letters without case). Secrets linked before this floor keep proving their account.
CREATE OR REPLACE FUNCTION accounts.is_strong_secret(p_secret text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(length(p_secret) >= 8
        AND (p_secret ~ '[[:lower:]]')::int + (p_secret ~ '[[:upper:]]')::int + (p_secret ~ '[[:digit:]]')::int
            + (p_secret ~ '[^[:lower:][:upper:][:digit:]]')::int >= 2, false)
$$;
