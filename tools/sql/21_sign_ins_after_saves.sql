-- A save with its connection's number is the save as it would be without one, then one more step in the same
-- transaction: `accounts.take_sign_ins` for its device, which refuses it where the device has saved through a later
-- connection since. The save's paths stay locked until its commit, and the step locks the device's row itself, so a
-- later connection's save of the same paths is seen as before, and a refusal rolls the save back with it; a late save
-- that a rule of the save refuses as well is answered with that rule's refusal. So the rules of a save are written
-- once: `api.update` and `tree.store_together` are again as before the numbers, and the saves that share a commit take
-- their numbers once they are stored together, or else each alone within `api.update`.

-- Its functions, as they now stand, are in functions/.
