// Runs the order-form print run on the system's default printer (or a PDF file) for an
// order given on the command line. Used by the CUPS print test.

#include "platform/SystemPrinter.h"
#include "print/PrintRun.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

using namespace ombrix;

// Exits with 0 when the form was printed, 1 for any other outcome of the run and 2 for a cart line
// that cannot be taken.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption mode("mode", "post or fax", "mode", "post");
    const QCommandLineOption pdf("print-to", "PDF file instead of the printer", "file");
    const QCommandLineOption config("config", "configuration file", "file");
    const QCommandLineOption date("date", "day printed, YYYY-MM-DD", "date");
    const QCommandLineOption title("title", "cart line NAME=AMOUNT (repeatable)", "line");
    const QCommandLineOption customer("customer", "customer name", "text");
    const QCommandLineOption postal("postal-code", "postal code", "text");
    const QCommandLineOption address1("address1", "first address line", "text");
    const QCommandLineOption address2("address2", "second address line", "text");
    const QCommandLineOption tel("tel", "telephone", "text");
    const QCommandLineOption payment("payment", "payment method", "text");
    const QCommandLineOption cardKind("card-kind", "card kind", "text");
    const QCommandLineOption cardNumber("card-number", "card number", "text");
    const QCommandLineOption cardExpiry("card-expiry", "card expiry", "text");
    const QCommandLineOption instalments("instalments", "instalments", "text");
    parser.addOptions({mode, pdf, config, date, title, customer, postal, address1, address2, tel,
                       payment, cardKind, cardNumber, cardExpiry, instalments});
    // Ends the program itself on --help or an unknown option, so the code below sees a command
    // line that parsed.
    parser.process(app);

    OrderState order;
    // Any value but "fax" selects the post form.
    order.PrintMode = parser.value(mode) == "fax" ? OrderState::PrintFax : OrderState::PrintPost;
    for (const QString& line : parser.values(title)) {
        // Splits at the last "=", so a name may contain one: "A=B=500" gives the name "A=B" and
        // the amount 500.
        const qsizetype eq = line.lastIndexOf('=');
        // Checked before anything is stored, because CartCount is the next free index and the cart
        // arrays hold CartLines entries. A line without "=" gives eq = -1.
        if (order.CartCount == OrderState::CartLines || eq < 0) {
            std::fprintf(stderr, "bad or too many --title: %s\n", qPrintable(line));
            return 2;
        }
        order.CartNames[order.CartCount] = line.left(eq);
        order.CartIndexes[order.CartCount] = order.CartCount;
        order.CartAmounts[order.CartCount] = line.mid(eq + 1).toInt();
        // Raised last: the three assignments above use the old count as their index.
        ++order.CartCount;
    }
    // Copies an option only when it was given, so a field not named on the command line keeps the
    // value OrderState starts with. The empty string given explicitly does replace it.
    const auto set = [&](const QCommandLineOption& o, QString& field) {
        if (parser.isSet(o))
            field = parser.value(o);
    };
    set(customer, order.CustomerName);
    set(postal, order.PostalCode);
    set(address1, order.AddressLine1);
    set(address2, order.AddressLine2);
    set(tel, order.Telephone);
    set(payment, order.PaymentMethod);
    set(cardKind, order.CardKind);
    set(cardNumber, order.CardNumber);
    set(cardExpiry, order.CardExpiry);
    set(instalments, order.Instalments);

    const QDate today = parser.isSet(date) ? QDate::fromString(parser.value(date), Qt::ISODate)
                                           : QDate::currentDate();
    // An explicit --config replaces the default path; the two files are not merged.
    const VendorSettings vendor =
        LoadVendorSettings(parser.isSet(config) ? parser.value(config) : DefaultConfigPath());

    // Without --print-to the value is an empty string, as the option has no default.
    SystemPrinter printer(parser.value(pdf));
    PrintRunHooks hooks;
    // Messages go to standard output as lines starting with "message", so a run needs nobody to
    // close a dialog and a calling script can read them.
    hooks.showExclamation = [](const QString& text) {
        std::printf("message %s\n", qPrintable(text));
    };
    // Each report becomes one line of operation, mode number and target, beginning with "print".
    hooks.report = [](const QString& op, qint16 m, const QString& target) {
        std::printf("print %s %d %s\n", qPrintable(op), m, qPrintable(target));
    };
    const PrintOutcome outcome = RunPrint(order, vendor, today, printer, hooks);
    std::fflush(stdout);
    return outcome == PrintOutcome::Printed ? 0 : 1;
}
