#pragma once

// A read-only list of a dataset's rows: every field under its own name, whole rows selected.
// The list's current row is the dataset's cursor, so a caller reads the chosen row from the
// dataset itself.

#include <QString>
#include <QTableView>

class RemoteDataset;
class TDBListModel;

class TDBListGrid : public QTableView {
    Q_OBJECT

public:
    explicit TDBListGrid(QWidget* parent = nullptr);
    ~TDBListGrid() override;

    void SetDataset(RemoteDataset* dataset);
    RemoteDataset* Dataset() const { return m_dataset; }
    // Shows the dataset as it is now (after it was opened or closed); the first row is current.
    void Refresh();

    int RowCount() const;
    // The shown text of a field in a row (from 0); "" when either is missing.
    QString Cell(int row, const QString& field) const;

private:
    RemoteDataset* m_dataset = nullptr;
    TDBListModel* m_model;
};
