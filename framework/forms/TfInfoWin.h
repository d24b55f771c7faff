#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

class QLabel;

// The help pop-up of the help icons: a borderless window at the mouse with a title and a text,
// fading in when shown and out when closed or left. One at a time (fInfoWin); closing frees it.
class TfInfoWin : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Titulo READ Titulo WRITE setTitulo)
    Q_PROPERTY(QString Mensaje READ Mensaje WRITE setMensaje)

public:
    explicit TfInfoWin(QWidget* parent = nullptr);
    ~TfInfoWin() override;

    // fInfoWin, created when there is none.
    static TfInfoWin* instancia();
    static TfInfoWin* existente();

    const QString& Titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);
    const QString& Mensaje() const { return m_mensaje; }
    void setMensaje(const QString& mensaje);
    // Shows the title and text set; a pop-up already on screen (also while it fades out) takes
    // them, moves to the mouse and fades in again.
    void Muestra();

    // 0 (transparent) to 255.
    int opacidad() const { return m_opacidad; }
    bool cerrando() const { return m_cerrando; }
    QTimer& tmFade() { return m_tmFade; }
    // One step of the fade.
    void tmFadeTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpacidad(int opacidad);
    void coloca();

    QString m_titulo;
    QString m_mensaje;
    QWidget* m_pbxTitulo;
    QLabel* m_imCerrar;
    QLabel* m_lbInfo;
    QTimer m_tmFade;
    int m_opacidad = 0;
    bool m_cerrando = false;
};
