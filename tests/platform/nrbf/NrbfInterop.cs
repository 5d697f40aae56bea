// The .NET side of the binary stream interop tests (built with mcs, run with mono).
//   read-string <stream> <text-out>   deserializes a string root, writes it as UTF-8
//   write-string <text-in> <stream>   serializes the UTF-8 text as a string root
//   read-graph <stream> <dump-out>    deserializes a MotelSave graph, writes a text dump
// Exit code 0 on success; any exception is printed and gives 1.
using System;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum RoomState { Free = 0, Booked = 1, Dirty = 2 }

// Positions and rotations are structs that only a surrogate can stream, as in the game.
public struct Vec3 { public float x, y, z; }
public struct Quat { public float x, y, z, w; }

sealed class Vector3Surrogate : ISerializationSurrogate {
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) {
        var v = (Vec3)obj;
        info.AddValue("x", v.x); info.AddValue("y", v.y); info.AddValue("z", v.z);
    }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                                ISurrogateSelector selector) {
        var v = (Vec3)obj;
        v.x = info.GetSingle("x"); v.y = info.GetSingle("y"); v.z = info.GetSingle("z");
        return v;
    }
}

sealed class QuaternionSurrogate : ISerializationSurrogate {
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) {
        var q = (Quat)obj;
        info.AddValue("x", q.x); info.AddValue("y", q.y); info.AddValue("z", q.z);
        info.AddValue("w", q.w);
    }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                                ISurrogateSelector selector) {
        var q = (Quat)obj;
        q.x = info.GetSingle("x"); q.y = info.GetSingle("y"); q.z = info.GetSingle("z");
        q.w = info.GetSingle("w");
        return q;
    }
}

[Serializable] public class Col { public float r, g, b, a; }
[Serializable] public class Col32 { public byte r, g, b, a; }

[Serializable] public class Guest { public string name; public int nights; }

[Serializable] public class Room {
    public int number; public RoomState state; public float rate; public Guest guest;
}

[Serializable] public class MotelSave {
    public string motelName; public int day; public bool open; public long cash;
    public double rating; public byte stars; public RoomState lobbyState;
    public Vec3 position; public Quat rotation; public Col32 sign; public Col tint;
    public Guest owner; public Room[] rooms; public int[] prices; public string[] notes;
    public Vec3[] path; public bool[] lights; public Guest vip; public Guest nobody;
    public string checkout; public string lostKey;
}

// Maps the names our engine writes to the classes above, and refuses anything else.
sealed class GameBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        bool unity = assemblyName.StartsWith("UnityEngine.CoreModule,");
        bool game = assemblyName.StartsWith("Assembly-CSharp,");
        if (unity && typeName == "UnityEngine.Vector3") return typeof(Vec3);
        if (unity && typeName == "UnityEngine.Quaternion") return typeof(Quat);
        if (unity && typeName == "UnityEngine.Color") return typeof(Col);
        if (unity && typeName == "UnityEngine.Color32") return typeof(Col32);
        if (game && typeName == "Guest") return typeof(Guest);
        if (game && typeName == "Room") return typeof(Room);
        if (game && typeName == "MotelSave") return typeof(MotelSave);
        throw new SerializationException("unexpected type " + typeName + " in " + assemblyName);
    }
}

static class Program {
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

    static string F(float v) { return v.ToString("R", CultureInfo.InvariantCulture); }
    static string D(double v) { return v.ToString("R", CultureInfo.InvariantCulture); }
    static string B(bool v) { return v ? "true" : "false"; }
    static string G(Guest g) { return g == null ? "null" : g.name + "," + g.nights; }
    static string V(Vec3 v) { return F(v.x) + "," + F(v.y) + "," + F(v.z); }

    static string Dump(MotelSave s) {
        var o = new StringBuilder();
        o.Append("motelName=").Append(s.motelName).Append('\n');
        o.Append("day=").Append(s.day).Append('\n');
        o.Append("open=").Append(B(s.open)).Append('\n');
        o.Append("cash=").Append(s.cash).Append('\n');
        o.Append("rating=").Append(D(s.rating)).Append('\n');
        o.Append("stars=").Append(s.stars).Append('\n');
        o.Append("lobbyState=").Append(s.lobbyState).Append('\n');
        o.Append("position=").Append(V(s.position)).Append('\n');
        o.Append("rotation=").Append(F(s.rotation.x)).Append(',').Append(F(s.rotation.y))
            .Append(',').Append(F(s.rotation.z)).Append(',').Append(F(s.rotation.w)).Append('\n');
        o.Append("sign=").Append(s.sign.r).Append(',').Append(s.sign.g).Append(',')
            .Append(s.sign.b).Append(',').Append(s.sign.a).Append('\n');
        o.Append("tint=").Append(F(s.tint.r)).Append(',').Append(F(s.tint.g)).Append(',')
            .Append(F(s.tint.b)).Append(',').Append(F(s.tint.a)).Append('\n');
        o.Append("owner=").Append(G(s.owner)).Append('\n');
        o.Append("rooms=");
        foreach (Room r in s.rooms)
            o.Append('[').Append(r.number).Append(',').Append(r.state).Append(',')
                .Append(F(r.rate)).Append(',').Append(G(r.guest)).Append(']');
        o.Append('\n');
        o.Append("prices=").Append(string.Join(",", s.prices)).Append('\n');
        o.Append("notes=").Append(string.Join("|", s.notes)).Append('\n');
        o.Append("path=");
        foreach (Vec3 v in s.path) o.Append('(').Append(V(v)).Append(')');
        o.Append('\n');
        o.Append("lights=");
        foreach (bool b in s.lights) o.Append(B(b)).Append(';');
        o.Append('\n');
        o.Append("vip=").Append(G(s.vip)).Append('\n');
        o.Append("nobody=").Append(G(s.nobody)).Append('\n');
        o.Append("checkout=").Append(s.checkout ?? "null").Append('\n');
        o.Append("lostKey=").Append(s.lostKey ?? "null").Append('\n');
        return o.ToString();
    }

    static object Deserialize(string path, SerializationBinder binder) {
        var formatter = new BinaryFormatter();
        formatter.Binder = binder;
        var surrogates = new SurrogateSelector();
        var all = new StreamingContext(StreamingContextStates.All);
        surrogates.AddSurrogate(typeof(Vec3), all, new Vector3Surrogate());
        surrogates.AddSurrogate(typeof(Quat), all, new QuaternionSurrogate());
        formatter.SurrogateSelector = surrogates;
        using (var stream = File.OpenRead(path)) return formatter.Deserialize(stream);
    }

    static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "read-string":
                    File.WriteAllText(args[2], (string)Deserialize(args[1], null), Utf8);
                    return 0;
                case "write-string":
                    using (var stream = File.Create(args[2]))
                        new BinaryFormatter().Serialize(stream, File.ReadAllText(args[1], Utf8));
                    return 0;
                case "read-graph":
                    var save = (MotelSave)Deserialize(args[1], new GameBinder());
                    File.WriteAllText(args[2], Dump(save), Utf8);
                    return 0;
            }
            Console.Error.WriteLine("unknown mode " + args[0]);
        } catch (Exception e) {
            Console.Error.WriteLine(e);
        }
        return 1;
    }
}
