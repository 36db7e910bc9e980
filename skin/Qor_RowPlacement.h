#pragma once

// Where one row's three buttons go under the header's columns.
struct TQor_RowPlacement
{
    int Top = 0;
    int FirstLeft = 0;
    int FirstWidth = 0;
    int ColumnLeft = 0;
    int ColumnWidth = 0;
    int LastLeft = 0;
    int LastWidth = 0;
};
