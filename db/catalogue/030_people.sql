-- Suggested household categories. Those of kind 0 are offered everywhere; the wedding ones
-- only where the lists show every row.
INSERT INTO Picklists (ListType, Value, EventTypeID) VALUES
  ('Category', 'Family',       0),
  ('Category', 'Friends',      0),
  ('Category', 'Neighbors',    0),
  ('Category', 'Co-Workers',   0),
  ('Category', 'Church',       0),
  ('Category', 'Club',         0),
  ('Category', 'School',       0),
  ('Category', 'Business',     0),
  ('Category', 'Bride''s Family',  6),
  ('Category', 'Groom''s Family',  6),
  ('Category', 'Bride''s Friends', 6),
  ('Category', 'Groom''s Friends', 6);
