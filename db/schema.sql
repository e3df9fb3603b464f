-- Tavrin database: every shipped table, key, relation, index and view.
-- Text compares without regard to case (COLLATE NOCASE on every TEXT column).
-- Yes/no columns hold 1 or 0 and refuse anything else, so a stray -1 or 'True' fails at once.
PRAGMA foreign_keys = ON;

-- ---------------------------------------------------------------- application shell

CREATE TABLE DBInfo (
  DBInfoID              INTEGER PRIMARY KEY CHECK (DBInfoID = 1),
  DatabaseVersion       TEXT COLLATE NOCASE NOT NULL,
  DatabaseName          TEXT COLLATE NOCASE NOT NULL,
  LabelConfig           INTEGER NOT NULL,
  Separator             TEXT COLLATE NOCASE NOT NULL,
  ShowChildNamesAs      TEXT COLLATE NOCASE NOT NULL,
  BDaysUpcomingNumber   INTEGER NOT NULL,
  BDaysUpcomingInterval INTEGER NOT NULL,
  BDaysPastNumber       INTEGER NOT NULL,
  BDaysPastInterval     INTEGER NOT NULL,
  AnnivUpcomingNumber   INTEGER NOT NULL,
  AnnivUpcomingInterval INTEGER NOT NULL,
  AnnivPastNumber       INTEGER NOT NULL,
  AnnivPastInterval     INTEGER NOT NULL,
  GCardUpcomingNumber   INTEGER NOT NULL,
  GCardUpcomingInterval INTEGER NOT NULL,
  GCardPastNumber       INTEGER NOT NULL,
  GCardPastInterval     INTEGER NOT NULL,
  TasksUpcomingNumber   INTEGER NOT NULL,
  TasksUpcomingInterval INTEGER NOT NULL,
  TasksPastNumber       INTEGER NOT NULL,
  TasksPastInterval     INTEGER NOT NULL,
  TasksFilter           INTEGER NOT NULL,
  -- 0 until the first start on a desktop has set the shipped templates on its paper.
  ShippedPaperSet       INTEGER NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------- parties

CREATE TABLE EventTypes (
  EventTypeID        INTEGER PRIMARY KEY AUTOINCREMENT,
  EventType          TEXT COLLATE NOCASE,
  IsGreetingCard     INTEGER NOT NULL DEFAULT 0 CHECK (IsGreetingCard IN (0,1)),
  IsHolidayCard      INTEGER NOT NULL DEFAULT 0 CHECK (IsHolidayCard IN (0,1)),
  IsFamilyAndFriends INTEGER NOT NULL DEFAULT 0 CHECK (IsFamilyAndFriends IN (0,1)),
  IncludeOnCalendar  INTEGER NOT NULL DEFAULT 0 CHECK (IncludeOnCalendar IN (0,1)),
  SourceTable        TEXT COLLATE NOCASE DEFAULT 'Parties'
);
CREATE UNIQUE INDEX uxEventTypesName ON EventTypes(EventType COLLATE NOCASE);
-- Each special kind is found by its flag; a second flagged row would be ambiguous.
CREATE UNIQUE INDEX uxEventTypesGreetingCard ON EventTypes(IsGreetingCard) WHERE IsGreetingCard <> 0;
CREATE UNIQUE INDEX uxEventTypesHolidayCard ON EventTypes(IsHolidayCard) WHERE IsHolidayCard <> 0;
CREATE UNIQUE INDEX uxEventTypesFamilyAndFriends ON EventTypes(IsFamilyAndFriends) WHERE IsFamilyAndFriends <> 0;

CREATE TABLE Parties (
  PartyID               INTEGER PRIMARY KEY AUTOINCREMENT,
  EventTypeID           INTEGER NOT NULL REFERENCES EventTypes(EventTypeID),
  PartyName             TEXT COLLATE NOCASE NOT NULL,
  "Date"                TEXT COLLATE NOCASE
                        CHECK ("Date" IS NULL OR "Date" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
  "Time"                TEXT COLLATE NOCASE,
  GivenBy               TEXT COLLATE NOCASE,
  AddToTaskList         INTEGER NOT NULL DEFAULT 0 CHECK (AddToTaskList IN (0,1)),
  Theme                 TEXT COLLATE NOCASE,
  Address               TEXT COLLATE NOCASE,
  City                  TEXT COLLATE NOCASE,
  State                 TEXT COLLATE NOCASE,
  PostalCode            TEXT COLLATE NOCASE,
  Country               TEXT COLLATE NOCASE,
  EstGuests             INTEGER NOT NULL DEFAULT 0,
  Style                 TEXT COLLATE NOCASE,
  Colors                TEXT COLLATE NOCASE,
  FoodService           TEXT COLLATE NOCASE,
  Notes                 TEXT COLLATE NOCASE,
  MenuSelectionRequired INTEGER NOT NULL DEFAULT 0 CHECK (MenuSelectionRequired IN (0,1)),
  LabelConfiguration1   INTEGER NOT NULL DEFAULT 98741,
  LabelConfiguration2   INTEGER NOT NULL DEFAULT 41,
  Separator             TEXT COLLATE NOCASE NOT NULL DEFAULT 'and',
  ShowChildNamesAs      TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family',
  LabelConfiguration    INTEGER NOT NULL DEFAULT 0,
  CardDescription       TEXT COLLATE NOCASE,
  Store                 TEXT COLLATE NOCASE,
  WEBSite               TEXT COLLATE NOCASE,
  Qty                   INTEGER,
  Cost                  REAL,
  CardImage             BLOB,
  SendToAll             INTEGER NOT NULL DEFAULT 0 CHECK (SendToAll IN (0,1)),
  SendToSame            INTEGER NOT NULL DEFAULT 0 CHECK (SendToSame IN (0,1)),
  SendToReceived        INTEGER NOT NULL DEFAULT 0 CHECK (SendToReceived IN (0,1))
);
-- Undated parties of one name must clash too, so the date is folded to ''.
CREATE UNIQUE INDEX uxPartiesNameDate ON Parties(PartyName COLLATE NOCASE, ifnull("Date", ''));
CREATE INDEX ixPartiesEventTypeID ON Parties(EventTypeID);

CREATE TABLE Menu (
  MenuID           INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID          INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  MenuItem         TEXT COLLATE NOCASE,
  DefaultSelection INTEGER NOT NULL DEFAULT 0 CHECK (DefaultSelection IN (0,1))
);
CREATE INDEX ixMenuPartyID ON Menu(PartyID);

CREATE TABLE Music (
  MusicID    INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID    INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  EventOrder INTEGER,
  EventTime  TEXT COLLATE NOCASE,
  Event      TEXT COLLATE NOCASE,
  Song       TEXT COLLATE NOCASE,
  SungBy     TEXT COLLATE NOCASE
);
CREATE INDEX ixMusicPartyID ON Music(PartyID);

-- ---------------------------------------------------------------- family and friends

CREATE TABLE GroupIDs (
  GroupID     INTEGER PRIMARY KEY AUTOINCREMENT,
  MyFamily    INTEGER NOT NULL DEFAULT 0 CHECK (MyFamily IN (0,1)),
  Address     TEXT COLLATE NOCASE,
  City        TEXT COLLATE NOCASE,
  State       TEXT COLLATE NOCASE,
  PostalCode  TEXT COLLATE NOCASE,
  Country     TEXT COLLATE NOCASE,
  Category    TEXT COLLATE NOCASE,
  HPhone      TEXT COLLATE NOCASE,
  Notes       TEXT COLLATE NOCASE,
  Anniversary TEXT COLLATE NOCASE,
  Label       TEXT COLLATE NOCASE,
  LookUp      TEXT COLLATE NOCASE  -- Null until the household is named; the import relies on it
);

CREATE TABLE GuestNames (
  GuestID       INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupID       INTEGER NOT NULL REFERENCES GroupIDs(GroupID) ON DELETE CASCADE,
  Type          INTEGER DEFAULT 0 CHECK (Type IS NULL OR Type IN (0,1,2)),
  -- Name parts are never Null: an import that maps only some of them leaves the rest empty.
  GTitle        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  GFName        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  GLName        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  GSuffix       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  GCName        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Birthday      TEXT COLLATE NOCASE,
  Age           INTEGER,
  GuestOf       INTEGER NOT NULL DEFAULT 0 CHECK (GuestOf IN (0,1)),
  WPhone        TEXT COLLATE NOCASE,
  BMPhone       TEXT COLLATE NOCASE,
  PMPhone       TEXT COLLATE NOCASE,
  FPhone        TEXT COLLATE NOCASE,
  PersonalEMail TEXT COLLATE NOCASE,
  BusinessEMail TEXT COLLATE NOCASE
);
CREATE INDEX ixGuestNamesGroupID ON GuestNames(GroupID);

CREATE TABLE Picklists (
  PicklistID  INTEGER PRIMARY KEY AUTOINCREMENT,
  ListType    TEXT COLLATE NOCASE NOT NULL,
  Value       TEXT COLLATE NOCASE NOT NULL,
  EventTypeID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Birthdays (
  GuestID         INTEGER NOT NULL REFERENCES GuestNames(GuestID) ON DELETE CASCADE,
  Birthday        TEXT COLLATE NOCASE NOT NULL
                  CHECK (Birthday GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
  Called          INTEGER NOT NULL DEFAULT 0 CHECK (Called IN (0,1)),
  GiftSent        INTEGER NOT NULL DEFAULT 0 CHECK (GiftSent IN (0,1)),
  DateGiftSent    TEXT COLLATE NOCASE,
  GiftDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (GuestID, Birthday)
);

CREATE TABLE Anniversaries (
  GroupID         INTEGER NOT NULL REFERENCES GroupIDs(GroupID) ON DELETE CASCADE,
  Anniversary     TEXT COLLATE NOCASE NOT NULL
                  CHECK (Anniversary GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
  Called          INTEGER NOT NULL DEFAULT 0 CHECK (Called IN (0,1)),
  GiftSent        INTEGER NOT NULL DEFAULT 0 CHECK (GiftSent IN (0,1)),
  DateGiftSent    TEXT COLLATE NOCASE,
  GiftDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (GroupID, Anniversary)
);

-- ---------------------------------------------------------------- invitations, gifts, seating

CREATE TABLE PartyDetails (
  PartyGroupID         INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID              INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  GroupID              INTEGER NOT NULL REFERENCES GroupIDs(GroupID) ON DELETE CASCADE,
  FormalLabel          TEXT COLLATE NOCASE,
  CasualLabel          TEXT COLLATE NOCASE,
  RSVPd                INTEGER NOT NULL DEFAULT 0 CHECK (RSVPd IN (0,1)),
  RSVPNote             TEXT COLLATE NOCASE,
  ADate                TEXT COLLATE NOCASE,
  ATime                TEXT COLLATE NOCASE,
  ALocation            TEXT COLLATE NOCASE,
  ACarrier             TEXT COLLATE NOCASE,
  ACarrierNo           TEXT COLLATE NOCASE,
  Pickup               INTEGER NOT NULL DEFAULT 0 CHECK (Pickup IN (0,1)),
  DDate                TEXT COLLATE NOCASE,
  DTime                TEXT COLLATE NOCASE,
  DLocation            TEXT COLLATE NOCASE,
  DCarrier             TEXT COLLATE NOCASE,
  DCarrierNo           TEXT COLLATE NOCASE,
  DropOff              INTEGER NOT NULL DEFAULT 0 CHECK (DropOff IN (0,1)),
  Hotel                TEXT COLLATE NOCASE,
  CheckInDate          TEXT COLLATE NOCASE,
  CheckOutDate         TEXT COLLATE NOCASE,
  AccNote              TEXT COLLATE NOCASE,
  GReceived            INTEGER NOT NULL DEFAULT 0 CHECK (GReceived IN (0,1)),
  GDateReceived        TEXT COLLATE NOCASE,
  GThankYou            INTEGER NOT NULL DEFAULT 0 CHECK (GThankYou IN (0,1)),
  GDateThankYou        TEXT COLLATE NOCASE,
  GDescription         TEXT COLLATE NOCASE,
  MonetaryGift         REAL DEFAULT 0,
  GNote                TEXT COLLATE NOCASE,
  GStore               TEXT COLLATE NOCASE,
  GReturn              INTEGER NOT NULL DEFAULT 0 CHECK (GReturn IN (0,1)),
  SendCard             INTEGER NOT NULL DEFAULT 0 CHECK (SendCard IN (0,1)),
  DateMailed           TEXT COLLATE NOCASE,
  ReceivedCard         INTEGER NOT NULL DEFAULT 0 CHECK (ReceivedCard IN (0,1)),
  SentCardLastYear     INTEGER NOT NULL DEFAULT 0 CHECK (SentCardLastYear IN (0,1)),
  ReceivedCardLastYear INTEGER NOT NULL DEFAULT 0 CHECK (ReceivedCardLastYear IN (0,1)),
  UNIQUE (PartyID, GroupID)
);
CREATE INDEX ixPartyDetailsGroupID ON PartyDetails(GroupID);

CREATE TABLE EventTypeRoles (
  RoleID      INTEGER PRIMARY KEY AUTOINCREMENT,
  EventTypeID INTEGER NOT NULL REFERENCES EventTypes(EventTypeID),
  RoleName    TEXT COLLATE NOCASE
);
CREATE INDEX ixEventTypeRolesEventTypeID ON EventTypeRoles(EventTypeID);

CREATE TABLE Invitees (
  PartyID   INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  GuestID   INTEGER NOT NULL REFERENCES GuestNames(GuestID) ON DELETE CASCADE,
  "Primary" INTEGER NOT NULL DEFAULT 0 CHECK ("Primary" IN (0,1)),
  Attending INTEGER NOT NULL DEFAULT 0 CHECK (Attending IN (0,1)),
  RoleID    INTEGER DEFAULT 0,           -- 0 or Null: no role
  MenuID    INTEGER REFERENCES Menu(MenuID) ON DELETE SET NULL,
  TableID   INTEGER DEFAULT 0,           -- 0: not seated
  Seat      INTEGER DEFAULT 0,
  PRIMARY KEY (PartyID, GuestID)
);
CREATE INDEX ixInviteesGuestID ON Invitees(GuestID);
CREATE INDEX ixInviteesMenuID ON Invitees(MenuID);

CREATE TABLE HotelRooms (
  HotelRoomID  INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyGroupID INTEGER NOT NULL REFERENCES PartyDetails(PartyGroupID) ON DELETE CASCADE,
  RoomType     TEXT COLLATE NOCASE,
  NumNights    INTEGER,
  NonSmoking   INTEGER NOT NULL DEFAULT 0 CHECK (NonSmoking IN (0,1))
);
CREATE INDEX ixHotelRoomsPartyGroupID ON HotelRooms(PartyGroupID);

CREATE TABLE OtherGifts (
  OtherGiftID  INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyGroupID INTEGER NOT NULL REFERENCES PartyDetails(PartyGroupID) ON DELETE CASCADE,
  Item         TEXT COLLATE NOCASE,
  Manufacturer TEXT COLLATE NOCASE,
  Description  TEXT COLLATE NOCASE,
  Qty          INTEGER DEFAULT 0,
  ReturnQty    INTEGER DEFAULT 0,
  Store        TEXT COLLATE NOCASE
);
CREATE INDEX ixOtherGiftsPartyGroupID ON OtherGifts(PartyGroupID);

CREATE TABLE ThankyouGifts (
  GiftID       INTEGER PRIMARY KEY AUTOINCREMENT,
  GuestID      INTEGER NOT NULL REFERENCES GuestNames(GuestID) ON DELETE CASCADE,
  PartyID      INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  Item         TEXT COLLATE NOCASE,
  Description  TEXT COLLATE NOCASE,
  Manufacturer TEXT COLLATE NOCASE,
  Qty          INTEGER DEFAULT 1,
  UnitPrice    REAL DEFAULT 0
);
CREATE INDEX ixThankyouGiftsGuestID ON ThankyouGifts(GuestID);
CREATE INDEX ixThankyouGiftsPartyID ON ThankyouGifts(PartyID);

-- The gift registry pair: nothing fills them; the un-invite only takes counts back.
CREATE TABLE Registry (
  GiftID    INTEGER PRIMARY KEY AUTOINCREMENT,
  Rcvd      INTEGER NOT NULL DEFAULT 0,
  ReturnQty INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE GiftsGiven (
  GiftsGivenID INTEGER PRIMARY KEY AUTOINCREMENT,
  GiftID       INTEGER NOT NULL,
  PartyGroupID INTEGER NOT NULL,
  Qty          INTEGER NOT NULL DEFAULT 0,
  ReturnQty    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixGiftsGivenPartyGroupID ON GiftsGiven(PartyGroupID);

CREATE TABLE Tables (
  PartyID   INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  TableID   INTEGER NOT NULL,
  TableName TEXT COLLATE NOCASE,
  NumSeats  INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PartyID, TableID)
);

-- ---------------------------------------------------------------- businesses and budget

CREATE TABLE Businesses (
  BusinessID    INTEGER PRIMARY KEY AUTOINCREMENT,
  BusinessName  TEXT COLLATE NOCASE NOT NULL,
  Address       TEXT COLLATE NOCASE DEFAULT '',
  City          TEXT COLLATE NOCASE DEFAULT '',
  State         TEXT COLLATE NOCASE DEFAULT '',
  PostalCode    TEXT COLLATE NOCASE DEFAULT '',
  Country       TEXT COLLATE NOCASE DEFAULT '',
  BusinessPhone TEXT COLLATE NOCASE DEFAULT '',
  Fax           TEXT COLLATE NOCASE DEFAULT '',
  WWW           TEXT COLLATE NOCASE DEFAULT '',
  Notes         TEXT COLLATE NOCASE DEFAULT '',
  IsVisible     INTEGER NOT NULL DEFAULT 0 CHECK (IsVisible IN (0,1)),
  IsBudget      INTEGER NOT NULL DEFAULT 0 CHECK (IsBudget IN (0,1)),
  IsActual      INTEGER NOT NULL DEFAULT 0 CHECK (IsActual IN (0,1))
);
CREATE UNIQUE INDEX uxBusinessesName ON Businesses(BusinessName COLLATE NOCASE);
CREATE UNIQUE INDEX uxBusinessesBudget ON Businesses(IsBudget) WHERE IsBudget <> 0;
CREATE UNIQUE INDEX uxBusinessesActual ON Businesses(IsActual) WHERE IsActual <> 0;

CREATE TABLE BusinessContacts (
  ContactID   INTEGER PRIMARY KEY AUTOINCREMENT,
  BusinessID  INTEGER NOT NULL REFERENCES Businesses(BusinessID) ON DELETE CASCADE,
  ContactName TEXT COLLATE NOCASE NOT NULL,
  JobTitle    TEXT COLLATE NOCASE,
  EMail       TEXT COLLATE NOCASE,
  Phone       TEXT COLLATE NOCASE,
  Mobile      TEXT COLLATE NOCASE,
  Fax         TEXT COLLATE NOCASE,
  Pager       TEXT COLLATE NOCASE,
  UNIQUE (BusinessID, ContactName COLLATE NOCASE)
);

CREATE TABLE BusinessJournal (
  EntryID    INTEGER PRIMARY KEY AUTOINCREMENT,
  BusinessID INTEGER NOT NULL REFERENCES Businesses(BusinessID) ON DELETE CASCADE,
  EntryDate  TEXT COLLATE NOCASE,
  Subject    TEXT COLLATE NOCASE DEFAULT '',
  Entry      TEXT COLLATE NOCASE
);
CREATE INDEX ixBusinessJournalBusinessID ON BusinessJournal(BusinessID);

CREATE TABLE BusinessCategories (
  BusinessCategoryID   INTEGER PRIMARY KEY AUTOINCREMENT,
  BusinessCategoryName TEXT COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX uxBusinessCategoriesName ON BusinessCategories(BusinessCategoryName COLLATE NOCASE);

CREATE TABLE CategoriesToBusinesses (
  BusinessID         INTEGER NOT NULL REFERENCES Businesses(BusinessID) ON DELETE CASCADE,
  BusinessCategoryID INTEGER NOT NULL REFERENCES BusinessCategories(BusinessCategoryID) ON DELETE CASCADE,
  PRIMARY KEY (BusinessID, BusinessCategoryID)
);
CREATE INDEX ixCategoriesToBusinessesCategoryID ON CategoriesToBusinesses(BusinessCategoryID);

CREATE TABLE ExpenseCategories (
  CategoryID     INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID        INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  Category       TEXT COLLATE NOCASE,
  VendorRequired INTEGER NOT NULL DEFAULT 0 CHECK (VendorRequired IN (0,1)),
  PercentBgt     REAL,
  Budget         REAL NOT NULL DEFAULT 0,
  Actual         REAL NOT NULL DEFAULT 0,
  PaymentsMade   REAL NOT NULL DEFAULT 0
);
CREATE INDEX ixExpenseCategoriesPartyID ON ExpenseCategories(PartyID);

CREATE TABLE BusinessPartyAssignments (
  BusinessAssignmentID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryID           INTEGER NOT NULL REFERENCES ExpenseCategories(CategoryID) ON DELETE CASCADE,
  BusinessID           INTEGER NOT NULL REFERENCES Businesses(BusinessID) ON DELETE CASCADE,
  WorksheetType        INTEGER NOT NULL CHECK (WorksheetType IN (0,1,2)),
  Selected             INTEGER NOT NULL DEFAULT 0 CHECK (Selected IN (0,1)),
  Tax                  REAL NOT NULL DEFAULT 0,
  Tip                  REAL NOT NULL DEFAULT 0,
  DeliveryDate         TEXT COLLATE NOCASE,
  DeliveryTime         TEXT COLLATE NOCASE,
  DeliveryAddress      TEXT COLLATE NOCASE,
  CancellationPolicy   TEXT COLLATE NOCASE,
  Notes                TEXT COLLATE NOCASE,
  Deposit              REAL NOT NULL DEFAULT 0,
  DepositDue           TEXT COLLATE NOCASE,
  DepositPaid          INTEGER NOT NULL DEFAULT 0 CHECK (DepositPaid IN (0,1)),
  Pay1                 REAL NOT NULL DEFAULT 0,
  Pay1Due              TEXT COLLATE NOCASE,
  Pay1Paid             INTEGER NOT NULL DEFAULT 0 CHECK (Pay1Paid IN (0,1)),
  Pay2                 REAL NOT NULL DEFAULT 0,
  Pay2Due              TEXT COLLATE NOCASE,
  Pay2Paid             INTEGER NOT NULL DEFAULT 0 CHECK (Pay2Paid IN (0,1)),
  Balance              REAL NOT NULL DEFAULT 0,
  BalanceDue           TEXT COLLATE NOCASE,
  BalancePaid          INTEGER NOT NULL DEFAULT 0 CHECK (BalancePaid IN (0,1)),
  UNIQUE (CategoryID, BusinessID)
);
CREATE INDEX ixBusinessPartyAssignmentsBusinessID ON BusinessPartyAssignments(BusinessID);

CREATE TABLE ExpenseItems (
  ItemID               INTEGER PRIMARY KEY AUTOINCREMENT,
  BusinessAssignmentID INTEGER NOT NULL
                       REFERENCES BusinessPartyAssignments(BusinessAssignmentID) ON DELETE CASCADE,
  Item                 TEXT COLLATE NOCASE NOT NULL,
  Description          TEXT COLLATE NOCASE,
  Price                REAL NOT NULL DEFAULT 0,
  Qty                  REAL NOT NULL DEFAULT 0,
  Tax                  INTEGER NOT NULL DEFAULT 0 CHECK (Tax IN (0,1)),
  Tip                  INTEGER NOT NULL DEFAULT 0 CHECK (Tip IN (0,1)),
  PaidBy               TEXT COLLATE NOCASE,
  Purchased            INTEGER NOT NULL DEFAULT 0 CHECK (Purchased IN (0,1)),
  UNIQUE (BusinessAssignmentID, Item COLLATE NOCASE)
);

CREATE TABLE DefExpenseCategories (
  ExpenseTypeID  INTEGER PRIMARY KEY,
  EventTypeID    INTEGER NOT NULL REFERENCES EventTypes(EventTypeID),
  ExpenseType    TEXT COLLATE NOCASE NOT NULL,
  VendorRequired INTEGER NOT NULL DEFAULT 0 CHECK (VendorRequired IN (0,1)),
  PercentBgt     REAL,
  UNIQUE (EventTypeID, ExpenseType COLLATE NOCASE)
);

CREATE TABLE DefExpenseItems (
  DefItemID     INTEGER PRIMARY KEY AUTOINCREMENT,
  ExpenseTypeID INTEGER NOT NULL REFERENCES DefExpenseCategories(ExpenseTypeID) ON DELETE CASCADE,
  Item          TEXT COLLATE NOCASE NOT NULL CHECK (length(Item) <= 75),
  Description   TEXT COLLATE NOCASE,
  Qty           REAL NOT NULL DEFAULT 0,
  Tax           INTEGER NOT NULL DEFAULT 0 CHECK (Tax IN (0,1)),
  Tip           INTEGER NOT NULL DEFAULT 0 CHECK (Tip IN (0,1)),
  PaidBy        TEXT COLLATE NOCASE,
  UNIQUE (ExpenseTypeID, Item COLLATE NOCASE)
);

-- ---------------------------------------------------------------- tasks

CREATE TABLE TaskList (
  TaskID      INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID     INTEGER NOT NULL DEFAULT 0,  -- 0: no party; a deleted party's tasks stay
  TaskSubject TEXT COLLATE NOCASE DEFAULT '',
  Task        TEXT COLLATE NOCASE,
  DueDate     TEXT COLLATE NOCASE,
  TimeDue     TEXT COLLATE NOCASE,
  AssignedTo  TEXT COLLATE NOCASE,
  Done        INTEGER NOT NULL DEFAULT 0 CHECK (Done IN (0,1))
);
CREATE INDEX ixTaskListPartyID ON TaskList(PartyID);

-- ---------------------------------------------------------------- paper catalogue and print setups

CREATE TABLE EnvelopeTypes (
  EnvelopeTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description    TEXT COLLATE NOCASE NOT NULL,
  "Default"      INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0,1)),
  DefaultCards   INTEGER NOT NULL DEFAULT 0 CHECK (DefaultCards IN (0,1))
);

CREATE TABLE LabelTypes (
  LabelTypeID  INTEGER PRIMARY KEY AUTOINCREMENT,
  Description  TEXT COLLATE NOCASE NOT NULL,
  "Default"    INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0,1)),
  DefaultCards INTEGER NOT NULL DEFAULT 0 CHECK (DefaultCards IN (0,1))
);

CREATE TABLE StationeryTypes (
  StationeryTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description      TEXT COLLATE NOCASE,
  EventTypeID      INTEGER NOT NULL DEFAULT 0  -- 0: every event type
);

CREATE TABLE LabelManufacturers (
  ManufacturerID INTEGER PRIMARY KEY AUTOINCREMENT,
  Manufacturer   TEXT COLLATE NOCASE
);

CREATE TABLE LabelDefinitions (
  LabelID        INTEGER PRIMARY KEY AUTOINCREMENT,
  ManufacturerID INTEGER NOT NULL REFERENCES LabelManufacturers(ManufacturerID),
  TentCard       INTEGER NOT NULL DEFAULT 0 CHECK (TentCard IN (0,1)),
  PartNumber     TEXT COLLATE NOCASE DEFAULT '',
  Description    TEXT COLLATE NOCASE,
  LabelHeight    REAL NOT NULL DEFAULT 0,
  LabelWidth     REAL NOT NULL DEFAULT 0,
  NumberAcross   INTEGER NOT NULL DEFAULT 1,
  NumberDown     INTEGER NOT NULL DEFAULT 1,
  TopMargin      REAL NOT NULL DEFAULT 0,
  LeftMargin     REAL NOT NULL DEFAULT 0,
  HPitch         REAL NOT NULL DEFAULT 0,
  VPitch         REAL NOT NULL DEFAULT 0,
  Width          REAL NOT NULL DEFAULT 12240,
  Height         REAL NOT NULL DEFAULT 15840,
  Orientation    INTEGER NOT NULL DEFAULT 1,
  PrinterName    TEXT COLLATE NOCASE DEFAULT '',
  PaperSize      INTEGER NOT NULL DEFAULT 1,
  PaperBin       INTEGER NOT NULL DEFAULT 0,
  UnitsOfMeasure INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixLabelDefinitionsManufacturerID ON LabelDefinitions(ManufacturerID);

CREATE TABLE StationeryTemplates (
  TemplateID       INTEGER PRIMARY KEY AUTOINCREMENT,
  StationeryTypeID INTEGER NOT NULL REFERENCES StationeryTypes(StationeryTypeID),
  Style            TEXT COLLATE NOCASE,
  Document         TEXT COLLATE NOCASE,
  PrinterName      TEXT COLLATE NOCASE DEFAULT '',
  PaperSize        INTEGER NOT NULL DEFAULT 1,
  PaperBin         INTEGER NOT NULL DEFAULT 0,
  Height           REAL NOT NULL DEFAULT 15840,
  Width            REAL NOT NULL DEFAULT 12240,
  TopMargin        REAL NOT NULL DEFAULT 1440,
  BottomMargin     REAL NOT NULL DEFAULT 1440,
  LeftMargin       REAL NOT NULL DEFAULT 1440,
  RightMargin      REAL NOT NULL DEFAULT 1440,
  MultiplePerPage  INTEGER NOT NULL DEFAULT 0 CHECK (MultiplePerPage IN (0,1)),
  LabelID          INTEGER NOT NULL DEFAULT 0,  -- 0: no stock
  Orientation      INTEGER NOT NULL DEFAULT 1,
  UnitsOfMeasure   INTEGER NOT NULL DEFAULT 0,
  "Default"        INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0,1))
);
CREATE INDEX ixStationeryTemplatesTypeID ON StationeryTemplates(StationeryTypeID);

-- A setup row is inserted with its keys only, so every default must describe printable paper.
CREATE TABLE EnvelopeSetup (
  EnvelopeID            INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID               INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  EnvelopeTypeID        INTEGER NOT NULL REFERENCES EnvelopeTypes(EnvelopeTypeID),
  UnitsOfMeasure        INTEGER NOT NULL DEFAULT 0,
  Height                REAL NOT NULL DEFAULT 5940,
  Width                 REAL NOT NULL DEFAULT 13680,
  Orientation           INTEGER NOT NULL DEFAULT 1,
  PrinterName           TEXT COLLATE NOCASE DEFAULT '',
  PaperSize             INTEGER NOT NULL DEFAULT 256,
  PaperBin              INTEGER NOT NULL DEFAULT 0,
  TextAngle             INTEGER NOT NULL DEFAULT 0,
  ContentPosition       INTEGER NOT NULL DEFAULT 0,
  ContentTopMargin      INTEGER NOT NULL DEFAULT 0,
  ContentLeftMargin     INTEGER NOT NULL DEFAULT 0,
  ContentJustification  INTEGER NOT NULL DEFAULT 0,
  ReturnAddressPosition INTEGER NOT NULL DEFAULT 0,
  ReturnTopMargin       INTEGER NOT NULL DEFAULT 0,
  ReturnLeftMargin      INTEGER NOT NULL DEFAULT 0,
  ReturnJustification   INTEGER NOT NULL DEFAULT 0,
  ReturnAddress         TEXT COLLATE NOCASE,
  FontName              TEXT COLLATE NOCASE NOT NULL DEFAULT 'Liberation Sans',
  FontSize              REAL NOT NULL DEFAULT 12,
  FontBold              INTEGER NOT NULL DEFAULT 0 CHECK (FontBold IN (0,1)),
  FontItalic            INTEGER NOT NULL DEFAULT 0 CHECK (FontItalic IN (0,1)),
  FontColor             INTEGER NOT NULL DEFAULT 0,
  ReturnFontName        TEXT COLLATE NOCASE NOT NULL DEFAULT 'Liberation Sans',
  ReturnFontSize        REAL NOT NULL DEFAULT 10,
  ReturnFontBold        INTEGER NOT NULL DEFAULT 0 CHECK (ReturnFontBold IN (0,1)),
  ReturnFontItalic      INTEGER NOT NULL DEFAULT 0 CHECK (ReturnFontItalic IN (0,1)),
  ReturnFontColor       INTEGER NOT NULL DEFAULT 0,
  ApplySettingsToGrid   INTEGER NOT NULL DEFAULT 1 CHECK (ApplySettingsToGrid IN (0,1)),
  ViewOneLine           INTEGER NOT NULL DEFAULT 0 CHECK (ViewOneLine IN (0,1)),
  LabelConfiguration    INTEGER NOT NULL DEFAULT 98741,
  Separator             TEXT COLLATE NOCASE NOT NULL DEFAULT 'and',
  ShowChildNamesAs      TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family',
  UNIQUE (PartyID, EnvelopeTypeID)
);
CREATE INDEX ixEnvelopeSetupTypeID ON EnvelopeSetup(EnvelopeTypeID);

CREATE TABLE LabelSetup (
  LabelSetupID         INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID              INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  LabelTypeID          INTEGER NOT NULL REFERENCES LabelTypes(LabelTypeID),
  -- The label screen finds a set only with its stock, so a new set starts on the default stock.
  LabelID              INTEGER NOT NULL DEFAULT 1 REFERENCES LabelDefinitions(LabelID),
  ContentJustification INTEGER NOT NULL DEFAULT 0,
  FontName             TEXT COLLATE NOCASE NOT NULL DEFAULT 'Liberation Sans',
  FontSize             REAL NOT NULL DEFAULT 8,
  FontBold             INTEGER NOT NULL DEFAULT 0 CHECK (FontBold IN (0,1)),
  FontItalic           INTEGER NOT NULL DEFAULT 0 CHECK (FontItalic IN (0,1)),
  FontColor            INTEGER NOT NULL DEFAULT 0,
  ApplySettingsToGrid  INTEGER NOT NULL DEFAULT 1 CHECK (ApplySettingsToGrid IN (0,1)),
  ViewOneLine          INTEGER NOT NULL DEFAULT 0 CHECK (ViewOneLine IN (0,1)),
  LabelConfiguration   INTEGER NOT NULL DEFAULT 98741,
  Separator            TEXT COLLATE NOCASE NOT NULL DEFAULT 'and',
  ShowChildNamesAs     TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family',
  UNIQUE (PartyID, LabelTypeID)
);
CREATE INDEX ixLabelSetupTypeID ON LabelSetup(LabelTypeID);
CREATE INDEX ixLabelSetupLabelID ON LabelSetup(LabelID);

CREATE TABLE StationerySetup (
  StationeryID       INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID            INTEGER NOT NULL REFERENCES Parties(PartyID) ON DELETE CASCADE,
  StationeryTypeID   INTEGER NOT NULL REFERENCES StationeryTypes(StationeryTypeID),
  TemplateID         INTEGER NOT NULL DEFAULT 0,  -- 0: none; a deleted template neither deletes nor blocks
  DocumentName       TEXT COLLATE NOCASE,
  Document           TEXT COLLATE NOCASE,
  PrinterName        TEXT COLLATE NOCASE DEFAULT '',
  PaperSize          INTEGER NOT NULL DEFAULT 1,
  PaperBin           INTEGER NOT NULL DEFAULT 0,
  Height             REAL NOT NULL DEFAULT 15840,
  Width              REAL NOT NULL DEFAULT 12240,
  TopMargin          REAL NOT NULL DEFAULT 1440,
  BottomMargin       REAL NOT NULL DEFAULT 1440,
  LeftMargin         REAL NOT NULL DEFAULT 1440,
  RightMargin        REAL NOT NULL DEFAULT 1440,
  MultiplePerPage    INTEGER NOT NULL DEFAULT 0 CHECK (MultiplePerPage IN (0,1)),
  LabelID            INTEGER NOT NULL DEFAULT 0,
  UnitsOfMeasure     INTEGER NOT NULL DEFAULT 0,
  Orientation        INTEGER NOT NULL DEFAULT 1,
  LabelConfiguration INTEGER NOT NULL DEFAULT 437,
  Separator          TEXT COLLATE NOCASE NOT NULL DEFAULT 'and',
  ShowChildNamesAs   TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family',
  UNIQUE (PartyID, StationeryTypeID, DocumentName COLLATE NOCASE)
);
CREATE INDEX ixStationerySetupTypeID ON StationerySetup(StationeryTypeID);

-- ---------------------------------------------------------------- merge rows of the setups

CREATE TABLE EnvelopeText (
  EnvelopeTextID INTEGER PRIMARY KEY AUTOINCREMENT,
  EnvelopeID     INTEGER NOT NULL REFERENCES EnvelopeSetup(EnvelopeID) ON DELETE CASCADE,
  PartyGroupID   INTEGER NOT NULL REFERENCES PartyDetails(PartyGroupID) ON DELETE CASCADE,
  GuestID        TEXT COLLATE NOCASE,   -- ids joined by ';' for a household row
  Lookup         TEXT COLLATE NOCASE,
  Label          TEXT COLLATE NOCASE,
  Print          INTEGER NOT NULL DEFAULT 0 CHECK (Print IN (0,1)),
  Freeze         INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0,1))
);
CREATE INDEX ixEnvelopeTextEnvelopeID ON EnvelopeText(EnvelopeID);
CREATE INDEX ixEnvelopeTextPartyGroupID ON EnvelopeText(PartyGroupID);

CREATE TABLE LabelText (
  LabelTextID  INTEGER PRIMARY KEY AUTOINCREMENT,
  LabelSetupID INTEGER NOT NULL REFERENCES LabelSetup(LabelSetupID) ON DELETE CASCADE,
  PartyGroupID INTEGER NOT NULL REFERENCES PartyDetails(PartyGroupID) ON DELETE CASCADE,
  GuestID      TEXT COLLATE NOCASE,
  Lookup       TEXT COLLATE NOCASE,
  Label        TEXT COLLATE NOCASE,
  Print        INTEGER NOT NULL DEFAULT 0 CHECK (Print IN (0,1)),
  Freeze       INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0,1))
);
CREATE INDEX ixLabelTextLabelSetupID ON LabelText(LabelSetupID);
CREATE INDEX ixLabelTextPartyGroupID ON LabelText(PartyGroupID);

CREATE TABLE StationeryText (
  StationeryTextID INTEGER PRIMARY KEY AUTOINCREMENT,
  StationeryID     INTEGER NOT NULL REFERENCES StationerySetup(StationeryID) ON DELETE CASCADE,
  PartyGroupID     INTEGER NOT NULL REFERENCES PartyDetails(PartyGroupID) ON DELETE CASCADE,
  GuestID          TEXT COLLATE NOCASE,
  Lookup           TEXT COLLATE NOCASE,
  Label            TEXT COLLATE NOCASE,
  Print            INTEGER NOT NULL DEFAULT 0 CHECK (Print IN (0,1)),
  Freeze           INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0,1))
);
CREATE INDEX ixStationeryTextStationeryID ON StationeryText(StationeryID);
CREATE INDEX ixStationeryTextPartyGroupID ON StationeryText(PartyGroupID);

-- ---------------------------------------------------------------- report catalogue

CREATE TABLE ReportCategories (
  ReportCategoryID INTEGER PRIMARY KEY CHECK (ReportCategoryID <> 0),
  ReportCategory   TEXT COLLATE NOCASE NOT NULL,
  SortOrder        INTEGER NOT NULL UNIQUE
);

CREATE TABLE ReportForms (
  FormID           INTEGER PRIMARY KEY CHECK (FormID > 0),
  FormName         TEXT COLLATE NOCASE NOT NULL UNIQUE,
  Description      TEXT COLLATE NOCASE NOT NULL,
  ReportCategoryID INTEGER NOT NULL REFERENCES ReportCategories(ReportCategoryID)
);
CREATE INDEX ixReportFormsCategoryID ON ReportForms(ReportCategoryID);

CREATE TABLE ReportParams (
  FormID          INTEGER NOT NULL REFERENCES ReportForms(FormID) ON DELETE CASCADE,
  SortOrder       INTEGER NOT NULL,
  LabelName       TEXT COLLATE NOCASE NOT NULL CHECK (LabelName <> ''),
  ReportFieldName TEXT COLLATE NOCASE NOT NULL,
  UsePrevValue    INTEGER NOT NULL DEFAULT 0 CHECK (UsePrevValue >= 0),
  ValueSQL        TEXT COLLATE NOCASE,
  DataType        INTEGER NOT NULL,
  AddWildCard     INTEGER NOT NULL DEFAULT 0 CHECK (AddWildCard IN (0,1)),
  PRIMARY KEY (FormID, SortOrder)
);
-- The request screen has five prompt slots.
CREATE TRIGGER trReportParamsAtMostFive BEFORE INSERT ON ReportParams
WHEN (SELECT count(*) FROM ReportParams WHERE FormID = NEW.FormID) >= 5
BEGIN
  SELECT RAISE(ABORT, 'a report has at most five prompts');
END;

CREATE TABLE ReportSort (
  ReportSortID INTEGER PRIMARY KEY AUTOINCREMENT,
  FormID       INTEGER NOT NULL REFERENCES ReportForms(FormID) ON DELETE CASCADE,
  SortName     TEXT COLLATE NOCASE NOT NULL CHECK (SortName <> ''),
  SortField    TEXT COLLATE NOCASE NOT NULL,
  DefaultOrder INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX ixReportSortFormID ON ReportSort(FormID);

-- ---------------------------------------------------------------- stored queries

-- Each worksheet line with its amounts worked out once: Total, tax and tip when the line
-- takes them, GrandTotal. Unrounded; money arithmetic that must be exact is done in code.
CREATE VIEW WorksheetItemAmounts AS
SELECT i.ItemID AS ItemID, i.BusinessAssignmentID AS BusinessAssignmentID,
       a.CategoryID AS CategoryID, a.BusinessID AS BusinessID, a.WorksheetType AS WorksheetType,
       i.Item AS Item, i.Price AS Price, i.Qty AS Qty,
       i.Price * i.Qty AS Total,
       iif(i.Tax <> 0, i.Price * i.Qty * a.Tax * 0.01, 0) AS TotalTax,
       iif(i.Tip <> 0, i.Price * i.Qty * a.Tip * 0.01, 0) AS TotalTip,
       i.Price * i.Qty + iif(i.Tax <> 0, i.Price * i.Qty * a.Tax * 0.01, 0)
                       + iif(i.Tip <> 0, i.Price * i.Qty * a.Tip * 0.01, 0) AS GrandTotal
FROM ExpenseItems i
JOIN BusinessPartyAssignments a ON a.BusinessAssignmentID = i.BusinessAssignmentID;

-- One row per attending guest and real party (the pseudo-parties and card occasions left out);
-- the guest id keeps namesakes apart in the attendance grid.
CREATE VIEW GuestPartyAttendance AS
SELECT n.GuestID AS GuestID,
       g.Category AS Category,
       trim(trim(ifnull(n.GFName, '') || ' ' || ifnull(n.GLName, '')) || ' ' || ifnull(n.GSuffix, ''))
         COLLATE NOCASE AS Name,
       p.PartyName AS PartyName,
       i.Attending AS Attending
FROM Invitees i
JOIN GuestNames n ON n.GuestID = i.GuestID
JOIN GroupIDs g ON g.GroupID = n.GroupID
JOIN Parties p ON p.PartyID = i.PartyID
JOIN EventTypes e ON e.EventTypeID = p.EventTypeID
WHERE i.Attending <> 0
  AND e.IsFamilyAndFriends = 0 AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0;

-- Expense categories per party; ABudget is the category's share of the party's budget.
CREATE VIEW spCategories AS
SELECT c.PartyID AS EventID, c.Category AS Category,
       round(ifnull(c.PercentBgt, 0) *
             (SELECT ifnull(sum(c2.Budget), 0) FROM ExpenseCategories c2 WHERE c2.PartyID = c.PartyID) / 100.0,
             4) AS ABudget,
       c.Budget AS Budget, c.Actual AS Actual, c.PaymentsMade AS PaymentsMade
FROM ExpenseCategories c;
