#pragma once

#include <QtWidgets/QWidget>

class QPushButton;

// The charge window's "Aceptar", "Cancelar" and "Cerrar", placed by hand: "Cerrar" at the right,
// "Cancelar" 80 and "Aceptar" 160 pixels left of it; a modal window editing hides "Cerrar", puts
// "Cancelar" in its place and "Aceptar" 80 pixels left of it.
class BotonesCargo : public QWidget {
    Q_OBJECT

public:
    static constexpr int Paso = 80;
    static constexpr int Ancho = 75;
    static constexpr int Alto = 25;

    explicit BotonesCargo(QWidget* padre);

    QPushButton* acepta() const { return m_acepta; }
    QPushButton* cancela() const { return m_cancela; }
    QPushButton* cierra() const { return m_cierra; }
    void Coloca(bool modal, bool navegando);

private:
    QPushButton* m_acepta = nullptr;
    QPushButton* m_cancela = nullptr;
    QPushButton* m_cierra = nullptr;
};
