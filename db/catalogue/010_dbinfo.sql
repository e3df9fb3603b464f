-- The one row of database-wide settings.
-- LabelConfig 98741: one label per family, formal names with titles, first, last names and
-- suffixes, address and country. Reminder windows: interval 1 day, 2 month; tasks filter 4
-- shows the tasks not completed.
INSERT INTO DBInfo (DBInfoID, DatabaseVersion, DatabaseName, LabelConfig, Separator, ShowChildNamesAs,
  BDaysUpcomingNumber, BDaysUpcomingInterval, BDaysPastNumber, BDaysPastInterval,
  AnnivUpcomingNumber, AnnivUpcomingInterval, AnnivPastNumber, AnnivPastInterval,
  GCardUpcomingNumber, GCardUpcomingInterval, GCardPastNumber, GCardPastInterval,
  TasksUpcomingNumber, TasksUpcomingInterval, TasksPastNumber, TasksPastInterval,
  TasksFilter)
VALUES (1, '1.00.16', 'Tavrin', 98741, 'and', 'Family',
  30, 1, 7, 1,
  30, 1, 7, 1,
  2, 2, 1, 2,
  14, 1, 7, 1,
  4);
