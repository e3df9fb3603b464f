-- Kinds of envelope and label set. "Default" kinds are set up for every new party,
-- "DefaultCards" kinds for every new holiday-card occasion.
INSERT INTO EnvelopeTypes (EnvelopeTypeID, Description, "Default", DefaultCards) VALUES
  (1, 'Invitations',      1, 0),
  (2, 'Thank You Notes',  1, 0),
  (3, 'Holiday Cards',    0, 1),
  (4, 'Save the Date',    0, 0),
  (5, 'Announcements',    0, 0);

INSERT INTO LabelTypes (LabelTypeID, Description, "Default", DefaultCards) VALUES
  (1, 'Address Labels',        1, 1),
  (2, 'Return Address Labels', 0, 0),
  (3, 'Name Badges',           0, 0);

-- Label and tent-card stock. Lengths in twips (1440 to the inch, 567 to the centimetre);
-- paper size 1 is US Letter (12240 x 15840), 9 is A4 (11906 x 16838).
-- Stock 1 is the default of every new label set and must stay.
INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES
  (1, 'Generic'),
  (2, 'Avery'),
  (3, 'Herma');

INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, Description,
  LabelWidth, LabelHeight, NumberAcross, NumberDown, LeftMargin, TopMargin, HPitch, VPitch,
  Width, Height, Orientation, PaperSize, UnitsOfMeasure) VALUES
  -- Generic stock
  (1,  1, 0, 'Address 30', 'Address labels 1" x 2-5/8", 30 per sheet',
       3780, 1440, 3, 10, 270, 720, 3960, 1440, 12240, 15840, 1, 1, 0),
  (2,  1, 1, 'Place Cards 4', 'Place cards 2" x 3-1/2" folded, 4 per sheet',
       5040, 5760, 2, 2, 1080, 2160, 5040, 5760, 12240, 15840, 1, 1, 0),
  (3,  1, 0, 'Address 21 A4', 'Address labels 63.5 x 38.1 mm, 21 per sheet',
       3600, 2160, 3, 7, 408, 856, 3744, 2160, 11906, 16838, 1, 9, 1),
  (4,  1, 1, 'Place Cards 4 A4', 'Place cards 95 x 60 mm folded, 4 per sheet',
       5386, 6804, 2, 2, 567, 1615, 5386, 6804, 11906, 16838, 1, 9, 1),
  -- Avery, US Letter
  (10, 2, 0, '5160', 'Address Labels 1" x 2-5/8", 30 per sheet',
       3780, 1440, 3, 10, 270, 720, 3960, 1440, 12240, 15840, 1, 1, 0),
  (11, 2, 0, '5260', 'Easy Peel Address Labels 1" x 2-5/8", 30 per sheet',
       3780, 1440, 3, 10, 270, 720, 3960, 1440, 12240, 15840, 1, 1, 0),
  (12, 2, 0, '8160', 'Inkjet Address Labels 1" x 2-5/8", 30 per sheet',
       3780, 1440, 3, 10, 270, 720, 3960, 1440, 12240, 15840, 1, 1, 0),
  (13, 2, 0, '5161', 'Address Labels 1" x 4", 20 per sheet',
       5760, 1440, 2, 10, 225, 720, 6030, 1440, 12240, 15840, 1, 1, 0),
  (14, 2, 0, '5162', 'Address Labels 1-1/3" x 4", 14 per sheet',
       5760, 1920, 2, 7, 225, 1200, 6030, 1920, 12240, 15840, 1, 1, 0),
  (15, 2, 0, '5163', 'Shipping Labels 2" x 4", 10 per sheet',
       5760, 2880, 2, 5, 225, 720, 6030, 2880, 12240, 15840, 1, 1, 0),
  (16, 2, 0, '5164', 'Shipping Labels 3-1/3" x 4", 6 per sheet',
       5760, 4800, 2, 3, 225, 720, 6030, 4800, 12240, 15840, 1, 1, 0),
  (17, 2, 0, '5167', 'Return Address Labels 1/2" x 1-3/4", 80 per sheet',
       2520, 720, 4, 20, 405, 720, 2970, 720, 12240, 15840, 1, 1, 0),
  (18, 2, 0, '5195', 'Return Address Labels 2/3" x 1-3/4", 60 per sheet',
       2520, 960, 4, 15, 432, 720, 2952, 960, 12240, 15840, 1, 1, 0),
  (19, 2, 0, '5168', 'Shipping Labels 3-1/2" x 5", 4 per sheet',
       5040, 7200, 2, 2, 720, 720, 5760, 7200, 12240, 15840, 1, 1, 0),
  (20, 2, 0, '5165', 'Full Sheet Labels 8-1/2" x 11", 1 per sheet',
       12240, 15840, 1, 1, 0, 0, 12240, 15840, 12240, 15840, 1, 1, 0),
  (21, 2, 1, '5302', 'Small Tent Cards 2" x 3-1/2", 4 per sheet',
       5040, 5760, 2, 2, 1080, 2160, 5040, 5760, 12240, 15840, 1, 1, 0),
  (22, 2, 1, '5305', 'Medium Tent Cards 2-1/2" x 8-1/2", 2 per sheet',
       12240, 7200, 1, 2, 0, 720, 12240, 7200, 12240, 15840, 1, 1, 0),
  -- Avery, A4
  (30, 2, 0, 'L7160', 'Address Labels 63.5 x 38.1 mm, 21 per sheet',
       3600, 2160, 3, 7, 408, 856, 3744, 2160, 11906, 16838, 1, 9, 1),
  (31, 2, 0, 'L7159', 'Address Labels 63.5 x 33.9 mm, 24 per sheet',
       3600, 1922, 3, 8, 367, 731, 3744, 1922, 11906, 16838, 1, 9, 1),
  (32, 2, 0, 'L7162', 'Address Labels 99.1 x 33.9 mm, 16 per sheet',
       5618, 1922, 2, 8, 264, 731, 5760, 1922, 11906, 16838, 1, 9, 1),
  (33, 2, 0, 'L7163', 'Address Labels 99.1 x 38.1 mm, 14 per sheet',
       5618, 2160, 2, 7, 264, 856, 5760, 2160, 11906, 16838, 1, 9, 1),
  (34, 2, 0, 'L7165', 'Parcel Labels 99.1 x 67.7 mm, 8 per sheet',
       5618, 3838, 2, 4, 264, 743, 5760, 3838, 11906, 16838, 1, 9, 1),
  (35, 2, 0, 'L7173', 'Shipping Labels 99.1 x 57 mm, 10 per sheet',
       5618, 3231, 2, 5, 264, 340, 5760, 3231, 11906, 16838, 1, 9, 1),
  (36, 2, 0, 'L7651', 'Mini Labels 38.1 x 21.2 mm, 65 per sheet',
       2160, 1202, 5, 13, 269, 607, 2304, 1202, 11906, 16838, 1, 9, 1),
  -- Herma, A4
  (40, 3, 0, '4464', 'Mailing labels 70 x 37 mm, 24 per sheet',
       3968, 2104, 3, 8, 0, 0, 3968, 2104, 11906, 16838, 1, 9, 1),
  (41, 3, 0, '4620', 'Mailing labels 105 x 37 mm, 16 per sheet',
       5953, 2104, 2, 8, 0, 0, 5953, 2104, 11906, 16838, 1, 9, 1),
  (42, 3, 0, '4457', 'Labels 105 x 48 mm, 12 per sheet',
       5953, 2721, 2, 6, 0, 312, 5953, 2721, 11906, 16838, 1, 9, 1);
