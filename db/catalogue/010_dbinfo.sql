INSERT INTO DBInfo VALUES (1, '1.00.16', 'Tavrin');
