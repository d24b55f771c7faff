#pragma once

#include <QtWidgets/QWidget>

class QToolButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class CardView;
}

// The main window's bulletin board ("Tablón de anuncios"): the announcements of the session's
// branch as cards (the table fetches its next page as the reader reaches the last one), refreshed
// on demand, and a new announcement through the announcement editor. UI thread.
class TablonAnuncios : public QWidget {
public:
    explicit TablonAnuncios(QWidget* parent = nullptr);

    // The lookups module's bulletin board, shown by the cards.
    dataset::MemTable& Tabla() const;
    // After login and after a change of branch or database: the session's branch's announcements.
    void Abre();
    // The days the announcement of that card stays pinned (shown by a pin before its subject).
    int FijadoDurante(int position) const;

    void tbtnNuevoAnuncioClick();
    void tbtnRefrescarAnunciosClick();

    QToolButton* tbtnNuevoAnuncio = nullptr;
    QToolButton* tbtnRefrescarAnuncios = nullptr;
    widgets::CardView* grdcAnuncios = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Onto the last row, whose arrival past the fetched rows brings the next page.
    void AlFinal();
};
