// Answers the engine's function test with Java's StrictMath, whose results
// are defined bit for bit. Reads blocks from standard input until its end:
// a function code and a count (two little-endian 32-bit integers), then the
// count's arguments (little-endian doubles; two per value for pow), and
// writes the count's results as little-endian doubles, raw bits kept.
import java.io.EOFException;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;

public final class StrogaMatematika {
    private static final int SIN = 0, COS = 1, TAN = 2, ATAN = 3, COSH = 4, POW = 5;
    private static final int KOMAD = 1 << 16;  // values per read

    public static void main(String[] args) throws IOException {
        FileChannel ulaz = new FileInputStream(FileDescriptor.in).getChannel();
        FileChannel izlaz = new FileOutputStream(FileDescriptor.out).getChannel();
        ByteBuffer zaglavlje = ByteBuffer.allocate(8).order(ByteOrder.LITTLE_ENDIAN);
        ByteBuffer argumenti = ByteBuffer.allocate(16 * KOMAD).order(ByteOrder.LITTLE_ENDIAN);
        ByteBuffer rezultati = ByteBuffer.allocate(8 * KOMAD).order(ByteOrder.LITTLE_ENDIAN);
        while (procitaj(ulaz, zaglavlje, 8, true)) {
            int funkcija = zaglavlje.getInt(0);
            int ostalo = zaglavlje.getInt(4);
            int arnost = funkcija == POW ? 2 : 1;
            while (ostalo > 0) {
                int n = Math.min(ostalo, KOMAD);
                procitaj(ulaz, argumenti, 8 * arnost * n, false);
                rezultati.clear();
                for (int i = 0; i < n; i++) {
                    double x = argumenti.getDouble(8 * arnost * i);
                    double y = arnost == 2 ? argumenti.getDouble(8 * arnost * i + 8) : 0.0;
                    rezultati.putDouble(8 * i, izracunaj(funkcija, x, y));
                }
                rezultati.limit(8 * n);
                while (rezultati.hasRemaining())
                    izlaz.write(rezultati);
                ostalo -= n;
            }
        }
    }

    private static double izracunaj(int funkcija, double x, double y) {
        switch (funkcija) {
        case SIN: return StrictMath.sin(x);
        case COS: return StrictMath.cos(x);
        case TAN: return StrictMath.tan(x);
        case ATAN: return StrictMath.atan(x);
        case COSH: return StrictMath.cosh(x);
        case POW: return StrictMath.pow(x, y);
        default: throw new IllegalArgumentException("unknown function " + funkcija);
        }
    }

    // Fills the first n bytes of b; false at a clean end of input when allowed.
    private static boolean procitaj(FileChannel ulaz, ByteBuffer b, int n, boolean krajDopusten)
            throws IOException {
        b.clear();
        b.limit(n);
        while (b.hasRemaining()) {
            if (ulaz.read(b) < 0) {
                if (krajDopusten && b.position() == 0)
                    return false;
                throw new EOFException("input ends inside a block");
            }
        }
        return true;
    }
}
