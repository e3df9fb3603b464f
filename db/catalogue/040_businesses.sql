-- The two hidden placeholders that own every budget and every actual-costs worksheet.
INSERT INTO Businesses (BusinessID, BusinessName, IsVisible, IsBudget, IsActual) VALUES
  (1, '(Budget Worksheet)',       0, 1, 0),
  (2, '(Actual Costs Worksheet)', 0, 0, 1);

INSERT INTO BusinessCategories (BusinessCategoryName) VALUES
  ('Bakeries'), ('Caterers'), ('Entertainment'), ('Florists'), ('Hotels'), ('Invitations and Stationery'),
  ('Musicians'), ('Officiants'), ('Party Rentals'), ('Photographers'), ('Transportation'),
  ('Venues'), ('Videographers');
