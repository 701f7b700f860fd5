// The list models on the sample inventory and job, under QAbstractItemModelTester: each
// change a model makes to its store keeps its rows and its notifications in step.
#include <filesystem>
#include <memory>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "core/exception.h"
#include "job/global_data.h"
#include "support/fake_platform.h"
#include "support/temp_program_folder.h"
#include "core/settings.h"
#include "job/order_csv.h"
#include "ui/list_models.h"
#include "ui/order_import_model.h"

namespace fs = std::filesystem;

namespace {

// Builds a fresh program folder for each test. It copies the sample data into a temporary folder,
// loads the types of bars, and opens the sample job. The job's path is queued on the fake platform
// before OpenJob runs, so the path is already there when OpenJob opens the job.
struct CModelsFixture {
    CModelsFixture()
    {
        fs::copy(KALOMAX_DATA_DIR, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        data.LoadTypesOfBars();
        platform.openPaths.push_back(folder.File("sample.odr", "orders"));
        data.OpenJob();
    }

    // Members are built in the order they are declared and destroyed in reverse. So the folder
    // exists before the platform and the data use it, and it outlives both.
    CTempProgramFolder folder;
    CScopedFakePlatform platform;
    CGlobalData data;
};

// The tester is declared after the model, so it is built after the model and destroyed before it.
// The constructor body runs only after both exist, so the tester already watches the Reload that
// fills the model.
template <class TModel>
struct CTestedModel {
    template <class Store>
    explicit CTestedModel(Store& store) : model(store)
    {
        model.Reload();
    }

    TModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// The order takes the type's profile code, material and colour, so it names a known type of bar.
// Its quantity is 1 and its identifier is left at its default.
ORDER OrderOf(const TYPE_OF_BAR& type, Length length)
{
    ORDER order;
    order.profileCode = type.profileCode;
    order.material = type.material;
    order.color = type.color;
    order.length = length;
    order.quantity = 1;
    return order;
}

} // namespace

class CListModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and cleanup after it. Each test therefore works
    // on its own untouched copy of the sample data.
    void init() { m_fixture = std::make_unique<CModelsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void eachModelShowsItsStore()
    {
        CGlobalData& data = m_fixture->data;
        QVERIFY(data.CountTypesOfBars() > 0);
        QVERIFY(data.CountOrders() > 0);
        // All three models are built on the same store, and each reloads from it on construction.
        CTestedModel<CTypesOfBarsModel> types(data);
        CTestedModel<CStockModel> stock(data);
        CTestedModel<COrderModel> orders(data);
        QCOMPARE(types.model.columnCount(), 7);
        QCOMPARE(stock.model.columnCount(), 2);
        QCOMPARE(orders.model.columnCount(), 6);
        // The row counts are compared with the store's counts, so every stored item is expected to
        // show as exactly one row.
        QCOMPARE(types.model.rowCount(), data.CountTypesOfBars());
        QCOMPARE(orders.model.rowCount(), data.CountOrders());
        // No type shown, no stock rows.
        QCOMPARE(stock.model.rowCount(), 0);
    }

    void typesAreAddedUpdatedAndRemovedInPlace()
    {
        CGlobalData& data = m_fixture->data;
        // The spies are created after the model's first Reload, so its reset is not counted. The
        // final check that there are no resets shows that each change below happened in place.
        CTestedModel<CTypesOfBarsModel> types(data);
        QSignalSpy inserted(&types.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&types.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&types.model, &QAbstractItemModel::modelReset);

        // The copy of type 0 gets a new profile code and its own new stock file. Without the new
        // code, the insert would be a duplicate of the existing type. The test expects the code
        // AA-FIRST to sort to row 0.
        TYPE_OF_BAR added = data.GetTypeOfBar(0);
        added.profileCode = "AA-FIRST";
        added.stockFile = CInventoryData::CreateStockFile();
        QCOMPARE(types.model.InsertTypeOfBar(added), 0);
        QCOMPARE(inserted.size(), 1);
        // The arguments of rowsInserted are the parent, the first row and the last row. Index 1 is
        // the first inserted row.
        QCOMPARE(inserted[0][1].toInt(), 0);
        QCOMPARE(types.model.index(0, CTypesOfBarsModel::ProfileCode).data().toString(), QString("AA-FIRST"));

        // A duplicate is refused and leaves the rows alone.
        QVERIFY_THROWS_EXCEPTION(CException, types.model.InsertTypeOfBar(added));
        // After the throw, the model and the store still agree on the count, so the refused insert
        // added no row.
        QCOMPARE(types.model.rowCount(), data.CountTypesOfBars());

        TYPE_OF_BAR changed = data.GetTypeOfBar(1);
        changed.defaultLength = 1234;
        types.model.UpdateTypeOfBar(1, changed);
        QCOMPARE(types.model.index(1, CTypesOfBarsModel::DefaultLength).data().toString(), QString("1234"));

        // The row is taken from the middle, so a removal that is not at either end is reported
        // with its own row number.
        const int middle = types.model.rowCount() / 2;
        types.model.RemoveTypeOfBar(middle);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][1].toInt(), middle);
        QCOMPARE(types.model.rowCount(), data.CountTypesOfBars());
        QCOMPARE(reset.size(), 0);
    }

    // Each stock file holds pairs of lines: a length, then its quantity. Both rows hold 1200 x3,
    // 2350 x2 and 6000 x10.
    void stockFollowsTheShownTypeAndItsBars_data()
    {
        QTest::addColumn<std::string>("stockFile");
        QTest::newRow("in order of length") << std::string("1200.0000\n3\n2350.0000\n2\n6000.0000\n10\n");
        // The first new length sorts the whole stock.
        QTest::newRow("in another order") << std::string("6000.0000\n10\n2350.0000\n2\n1200.0000\n3\n");
    }
    // Traced for both orders. 1000 goes before 1200 at row 0, making 4 rows. 3000 goes between
    // 2350 and 6000 at row 3. Another 1000 x2 adds no row (-1) and brings that row to 5. Taking
    // away 5 removes it, leaving 1200, 2350, 3000 and 6000.
    void stockFollowsTheShownTypeAndItsBars()
    {
        QFETCH(std::string, stockFile);
        CGlobalData& data = m_fixture->data;
        // The stock file is written before the model is built, so ShowStockOf reads these lengths.
        m_fixture->folder.Write(data.GetTypeOfBar(0).stockFile, stockFile);
        CTestedModel<CStockModel> stock(data);
        stock.model.ShowStockOf(0);
        QCOMPARE(stock.model.rowCount(), 3);

        // A new length takes its sorted row; more of a length changes that row.
        QCOMPARE(stock.model.AddBars(BAR{1000, 3}), 0);
        QCOMPARE(stock.model.rowCount(), 4);
        QCOMPARE(stock.model.AddBars(BAR{3000, 1}), 3);
        QCOMPARE(stock.model.AddBars(BAR{1000, 2}), -1);
        QCOMPARE(stock.model.index(0, CStockModel::Quantity).data().toString(), QString("5"));
        // Taking all of a length away removes its row.
        QSignalSpy removed(&stock.model, &QAbstractItemModel::rowsRemoved);
        stock.model.AddBars(BAR{1000, -5});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(stock.model.rowCount(), 4);

        // The store's bar 0 is the row 0 bar, length 1200, so this sets the quantity of row 0
        // rather than adding a new length.
        stock.model.SetBarQuantity(0, BAR{data.GetBar(0).length, 9});
        QCOMPARE(stock.model.index(0, CStockModel::Quantity).data().toString(), QString("9"));
        // Row 3 is the 6000 bar, so 1200, 2350 and 3000 remain.
        stock.model.RemoveBar(3);
        QCOMPARE(stock.model.rowCount(), 3);

        // With no type shown, added bars go to the stock shown before, which comes back.
        stock.model.ShowStockOf(-1);
        QCOMPARE(stock.model.rowCount(), 0);
        stock.model.AddBars(BAR{500, 1});
        // The four rows are the three left above plus the new 500.
        QCOMPARE(stock.model.rowCount(), 4);
    }

    // What a row holds comes from the model, and only for a row it shows: a view reports
    // rows, and a row the list does not show asks the store for nothing.
    void aRowHoldsWhatTheStoreHasOnlyWhileShown()
    {
        CGlobalData& data = m_fixture->data;
        m_fixture->folder.Write(data.GetTypeOfBar(0).stockFile, "1200.0000\n3\n2350.0000\n2\n");
        CTestedModel<CStockModel> stock(data);
        CTestedModel<COrderModel> orders(data);
        stock.model.ShowStockOf(0);
        // BarAt returns a pointer that is null outside the shown rows. The valid rows are 0 and 1
        // for this two-bar file.
        QCOMPARE(stock.model.BarAt(1)->length, 2350.0);
        QCOMPARE(stock.model.BarAt(1)->quantity, 2);
        for (const int row : {-1, 2}) {
            QVERIFY(!stock.model.BarAt(row));
        }
        stock.model.ShowStockOf(-1);
        // Hiding the stock leaves the store's two bars in place, yet BarAt now returns null for
        // every row.
        QCOMPARE(data.CountBars(), 2);
        QVERIFY(!stock.model.BarAt(0));

        ORDER second;
        data.GetOrder(1, second);
        QCOMPARE(orders.model.OrderAt(1)->identifier, second.identifier);
        QCOMPARE(orders.model.OrderAt(1)->length, second.length);
        // CountOrders is one past the last row, so it gets null.
        QVERIFY(!orders.model.OrderAt(data.CountOrders()));
        orders.model.Clear();
        QVERIFY(!orders.model.OrderAt(0));
    }

    void ordersAreAddedUpdatedRemovedAndReloaded()
    {
        CGlobalData& data = m_fixture->data;
        CTestedModel<COrderModel> orders(data);
        // The index count is where the first added order lands. UpdateOrder uses it below.
        const int count = data.CountOrders();

        ORDER order = OrderOf(data.GetTypeOfBar(0), 1000);
        orders.model.AddOrder(order);
        QCOMPARE(orders.model.rowCount(), count + 1);
        // An order of no known type of bar is not taken.
        ORDER unknown = OrderOf(data.GetTypeOfBar(0), 1000);
        unknown.profileCode = "NONE";
        // The unknown order is dropped without an exception, and the row count stays at count + 1.
        orders.model.AddOrder(unknown);
        QCOMPARE(orders.model.rowCount(), count + 1);

        order.length = 2000;
        orders.model.UpdateOrder(count, order);
        QCOMPARE(orders.model.index(count, COrderModel::LengthColumn).data().toString(), QString("2000"));
        orders.model.RemoveOrder(0);
        QCOMPARE(orders.model.rowCount(), count);

        orders.model.Clear();
        QCOMPARE(orders.model.rowCount(), 0);
        // ClearJob empties the store itself. Reload then confirms that the model, rebuilt from the
        // store, still shows no rows.
        data.ClearJob();
        orders.model.Reload();
        QCOMPARE(orders.model.rowCount(), 0);
    }

    // The orders of an import preview, read again in another unit of the file.
    void anImportShowsItsOrdersAndIsReplacedWhole()
    {
        const char* const csv = "Profile code;Material;Color;Identifier;Length;Quantity\n"
                                "AL-40x40;AL;NATUR;W1;1200;2\n"
                                "AL-40x40;AL;PINK;X;100;1\n"
                                "AL-40x40;AL;NATUR;;640.5;1\n";
        // These globals set the unit the lengths show in and how many decimals they show. With
        // Precision 1, 640.5 shows as "640.5" and 1200 read in unit 1 shows as "12000.0".
        LengthUnit = 0;
        Precision = 1;
        ORDER_IMPORT import = ReadOrdersCsv(m_fixture->data, csv, 0);
        // The model is built on the variable import. Each Replace below assigns to that same
        // variable inside its function, so the model then shows whatever the function left there.
        COrderImportModel model(import);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.headerData(COrderImportModel::LengthColumn, Qt::Horizontal).toString(), QString("Length (mm)"));
        QCOMPARE(model.index(1, COrderImportModel::Line).data().toInt(), 4);
        QCOMPARE(model.index(1, COrderImportModel::Identifier).data().toString(), QString());
        QCOMPARE(model.index(1, COrderImportModel::LengthColumn).data().toString(), QString("640.5"));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Each Replace sends exactly one modelReset, whatever the number of rows before and after.
        model.Replace([&] { import = ReadOrdersCsv(m_fixture->data, csv, 1); }); // centimetres
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.index(0, COrderImportModel::LengthColumn).data().toString(), QString("12000.0"));
        model.Replace([&] { import = ORDER_IMPORT{}; });
        QCOMPARE(model.rowCount(), 0);
        // A reader that raises leaves the rows as they were.
        QVERIFY_THROWS_EXCEPTION(CException, model.Replace([&] {
            import = ReadOrdersCsv(m_fixture->data, "Profile code;Length\nAL-40x40;1\n", 0);
        }));
        // The reader throws before its result is assigned, so import keeps the empty value from
        // the previous Replace and no rows come back.
        QCOMPARE(model.rowCount(), 0);
    }

private:
    std::unique_ptr<CModelsFixture> m_fixture;
};

// QTEST_GUILESS_MAIN runs the tests without widgets, which these models do not need.
QTEST_GUILESS_MAIN(CListModelsTest)
#include "list_models_test.moc"
