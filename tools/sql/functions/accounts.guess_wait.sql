-- How long after the last wrong guess of a linked account the next guess is checked: nothing for the first five wrong
-- guesses in a row, then 1 s, 2 s, 4 s and so on, at most ten minutes.
CREATE OR REPLACE FUNCTION accounts.guess_wait(p_wrong_in_row integer) RETURNS interval
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN p_wrong_in_row < 5 THEN interval '0'
                ELSE least(interval '1 second' * power(2, least(p_wrong_in_row - 5, 20)), interval '10 minutes') END
$$;
