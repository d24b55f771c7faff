#pragma once

#include <QtWidgets/QWidget>

// The panel of a record form without tab sheets that holds its record's panels, painted as a tab
// sheet's page: its captions, enabled or not, read as on the forms with tab sheets.
class PaginaRegistro : public QWidget {
    Q_OBJECT

public:
    explicit PaginaRegistro(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
