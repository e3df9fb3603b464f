-- Kinds of event. The three special kinds are found by their flags; the others are offered
-- as party kinds. Every ordinary kind starts on the calendar; each ticked kind brings its own rows.
INSERT INTO EventTypes (EventTypeID, EventType, IsFamilyAndFriends, IsHolidayCard, IsGreetingCard,
                        IncludeOnCalendar, SourceTable) VALUES
  (1,  'Family and Friends', 1, 0, 0, 0, NULL),
  (2,  'Holiday Card',       0, 1, 0, 1, 'Parties'),
  (3,  'Greeting Card',      0, 0, 1, 0, NULL),
  (4,  'Birthday',           0, 0, 0, 1, 'Birthdays'),
  (5,  'Anniversary',        0, 0, 0, 1, 'Anniversaries'),
  (6,  'Wedding',            0, 0, 0, 1, 'Parties'),
  (7,  'Shower',             0, 0, 0, 1, 'Parties'),
  (8,  'Graduation',         0, 0, 0, 1, 'Parties'),
  (9,  'Reunion',            0, 0, 0, 1, 'Parties'),
  (10, 'Party',              0, 0, 0, 1, 'Parties');

-- The two pseudo-parties: every household is a guest of the first; greeting-card items
-- belong to the second. Both name configurations keep one label per family (bit 0x1).
INSERT INTO Parties (PartyID, EventTypeID, PartyName, "Date", LabelConfiguration1, LabelConfiguration2,
                     Separator, ShowChildNamesAs) VALUES
  (1, 1, 'Family and Friends', NULL, 98741, 41, 'and', 'Family'),
  (2, 3, 'Greeting Cards',     NULL, 98741, 41, 'and', 'Family');

-- Roles guests can hold, per kind.
INSERT INTO EventTypeRoles (EventTypeID, RoleName) VALUES
  (6, 'Best Man'), (6, 'Maid of Honor'), (6, 'Matron of Honor'), (6, 'Bridesmaid'),
  (6, 'Groomsman'), (6, 'Usher'), (6, 'Flower Girl'), (6, 'Ring Bearer'), (6, 'Officiant'),
  (7, 'Hostess'), (8, 'Graduate'), (9, 'Organizer');
