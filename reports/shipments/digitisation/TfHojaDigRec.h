#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

#include <optional>

class QLineEdit;
class QPushButton;

// "Hoja de digitalización de recogidas": prints as many pickup digitisation sheets as asked, each
// with a new document number that the server draws from the session's branch counter, previewed
// for the label printer of the local configuration (or a PDF file without any printer).
class TfHojaDigRec : public TfFormBase {
    Q_OBJECT

public:
    // The sheets one run prints at most: each one takes a number from the server for good.
    static constexpr int MaxHojas = 100;

    explicit TfHojaDigRec(QWidget* parent = nullptr);

    // The sheets a text of "Nº de hojas a imprimir" asks for: 0 for an empty text or one that is no
    // number, nothing beyond MaxHojas.
    static std::optional<int> HojasPedidas(const QString& texto);

    // The print run; a second press while one runs does nothing.
    void bImprimirClick();
    bool Imprimiendo() const { return m_imprimiendo; }
    // The numbers of the last run, in the order the server gave them.
    const QStringList& Numeros() const { return m_numeros; }

    QLineEdit* meNumImpr = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

    void done(int result) override;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // Draws the numbers and previews their sheets; the sheets numbered before a failure are still
    // previewed, then the failure goes on to the caller.
    void imprimeHojas(int hojas);

    bool m_imprimiendo = false;
    QStringList m_numeros;
};
